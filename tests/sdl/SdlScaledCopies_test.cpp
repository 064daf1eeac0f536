// Art drawn at another size than its texture's, on SDL's software renderer: the stretched copies the
// renderer keeps draw the very pixels SDL's own scaled copy draws, and are made only for sizes that hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sdl/SdlScaledCopies.h"
#include "platform/ui/UiScrollView.h"
#include "tests/sdl/SdlRendererFixture.h"

namespace lk::test {
namespace {

class SdlScaledCopiesTest : public SdlRendererTest {
 protected:
  // The frame as read back, byte for byte.
  std::string Frame() const {
    return std::string(static_cast<const char*>(pixels->pixels),
                       static_cast<std::size_t>(pixels->pitch) * static_cast<std::size_t>(pixels->h));
  }

  // Draws the frame once more without stretched copies, and says whether it is byte for byte the last one.
  ::testing::AssertionResult SameWithoutCopies() {
    const std::string kept = Frame();
    app->Renderer().KeepStretched(false);
    Redraw();
    app->Renderer().KeepStretched(true);
    if (Frame() == kept) return ::testing::AssertionSuccess();
    int differ = 0;
    for (std::size_t i = 0; i < kept.size(); ++i)
      differ += kept[i] != Frame()[i];
    return ::testing::AssertionFailure() << differ << " bytes differ from SDL's own scaled copies";
  }

  Object& Scaled(const std::string& name, glm::vec3 at, float scale, const Color& color = kWhite) {
    Object& object = *AddSprite(name, color, at, "pattern");
    object.GetTransform().SetLocalScale({scale, scale, 1.0f});
    return object;
  }

  static constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
};

TEST_F(SdlScaledCopiesTest, StretchedCopiesDrawTheVeryPixelsOfSdlsScaledCopies) {
  // The 144 px pattern is one unit, 72 screen px: every sprite here is drawn at another size than its art.
  Scaled("Half", {-6.0f, 2.0f, 0.0f}, 1.0f);
  Scaled("Tinted", {-4.0f, 2.0f, 0.0f}, 1.0f, Color{1.0f, 0.5f, 0.25f, 1.0f});
  Scaled("Faded", {-2.0f, 2.0f, 0.0f}, 1.0f, Color{1.0f, 1.0f, 1.0f, 0.4f});
  Scaled("Larger", {1.0f, 2.0f, 0.0f}, 2.5f);
  Scaled("Odd", {4.3f, 1.7f, 0.0f}, 0.73f);
  // Partly off the screen's left and bottom edges: SDL stretches it whole and clips the stretched picture.
  Scaled("OffScreen", {-8.7f, -4.8f, 0.0f}, 1.3f);
  // A UI image of the 2x art at half size, and one that its scroll view's rectangle cuts: SDL stretches only
  // the part a clip leaves inside the screen, which is not the whole stretched picture cut, so that one is
  // drawn by SDL itself.
  UiImage* button = AddControl<UiImage>({72.0f, 72.0f});
  button->sprite = "pattern";
  button->GetObject().GetComponent<UiRect>()->anchoredPosition = {-300.0f, -200.0f};
  UiImage* view = AddControl<UiImage>({100.0f, 100.0f});
  view->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
  view->GetObject().AddComponent<UiScrollView>();
  view->GetObject().GetComponent<UiRect>()->anchoredPosition = {300.0f, -200.0f};
  UiImage* cut = AddFilling<UiImage>(view->GetObject());
  cut->sprite = "pattern";
  auto* cutRect = cut->GetObject().AddComponent<UiRect>();
  cutRect->sizeDelta = {90.0f, 90.0f};
  cutRect->anchoredPosition = {40.0f, 30.0f};

  Draw();
  EXPECT_EQ(app->Renderer().StretchedCount(), 0u) << "nothing is made for a size seen once";
  Redraw();
  EXPECT_GE(app->Renderer().StretchedCount(), 1u) << "made at the end of the second frame of a size";
  Redraw();
  Redraw();
  // Four sizes held (a frame makes only its share of them): one unit (three sprites and the button share
  // it), 2.5, 0.73 and 1.3 units.
  EXPECT_EQ(app->Renderer().StretchedCount(), 4u);
  for (int i = 0; i < 5; ++i)
    Redraw();
  EXPECT_EQ(app->Renderer().StretchedMade(), 4u) << "a held copy is drawn again, not made again";
  EXPECT_TRUE(SameWithoutCopies());
}

TEST_F(SdlScaledCopiesTest, ASizeThatChangesEveryFrameGetsNoneAndTurnedOrMirroredArtItsOwn) {
  Object& growing = Scaled("Growing", {-3.0f, 0.0f, 0.0f}, 1.0f);
  Draw();
  for (int i = 1; i <= 8; ++i) {
    growing.GetTransform().SetLocalScale({1.0f + 0.05f * static_cast<float>(i), 1.0f, 1.0f});
    Redraw();
  }
  EXPECT_EQ(app->Renderer().StretchedMade(), 0u);
  // Once it holds its size, it gets one.
  Redraw();
  Redraw();
  EXPECT_EQ(app->Renderer().StretchedMade(), 1u);
  EXPECT_TRUE(SameWithoutCopies());

  // SDL stretches a turned or mirrored copy before it turns it: the stretched copy is turned instead, at
  // any angle, and a turn that goes on frame after frame keeps its copy.
  Object& turning = Scaled("Turning", {0.0f, 1.0f, 0.0f}, 1.2f, Color{1.0f, 0.8f, 0.6f, 0.7f});
  Object& mirrored = Scaled("Mirrored", {3.0f, -1.0f, 0.0f}, 0.8f);
  mirrored.GetComponent<Sprite>()->flipX = true;
  Object& offScreen = Scaled("TurnedOffScreen", {8.8f, 4.7f, 0.0f}, 1.6f);
  offScreen.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -50.0f});
  for (Object* added : {&turning, &mirrored, &offScreen})
    engine.AddToScene(*engine.FindScene("drawn"), added->shared_from_this());
  for (int i = 0; i < 4; ++i) {
    turning.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 17.0f * static_cast<float>(i)});
    Redraw();
  }
  EXPECT_EQ(app->Renderer().StretchedCount(), 4u);
  EXPECT_TRUE(SameWithoutCopies());
}

TEST_F(SdlScaledCopiesTest, CopiesGoWhenNotDrawnForASecondAndWhenTheirArtIsLetGo) {
  Object& shown = Scaled("Shown", {-2.0f, 0.0f, 0.0f}, 1.0f);
  Scaled("Kept", {2.0f, 0.0f, 0.0f}, 1.5f);
  Draw();
  Redraw();
  Redraw();
  ASSERT_EQ(app->Renderer().StretchedCount(), 2u);
  shown.SetActive(false);
  for (std::uint64_t i = 0; i <= ScaledCopies::kKeptFrames; ++i)
    Redraw();
  EXPECT_EQ(app->Renderer().StretchedCount(), 1u) << "the hidden sprite's copy is let go after a second";
  // Frames that do not draw the level (an opaque loader over it) do not age the copies: the level comes
  // back with its art.
  UiImage* loader = AddScreenBox(5, Color{0.1f, 0.15f, 0.08f, 1.0f});
  engine.AddToScene(*engine.FindScene("drawn"), roots.back());
  for (std::uint64_t i = 0; i <= 3 * ScaledCopies::kKeptFrames; ++i)
    Redraw();
  EXPECT_EQ(app->Renderer().StretchedCount(), 1u);
  loader->GetObject().SetActive(false);
  const std::size_t made = app->Renderer().StretchedMade();
  Redraw();
  Redraw();
  EXPECT_EQ(app->Renderer().StretchedMade(), made) << "the kept sprite is drawn from its copy again";
  // The scene goes, and its art with it: a new texture may take an old one's address.
  engine.UnloadScene(*engine.FindScene("drawn"));
  roots.clear();
  auto camera = engine.CreateObject("Camera");
  camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  camera->AddComponent<Camera>()->backgroundColor = kGrey;
  engine.AddScene("next", {camera});
  Redraw();
  EXPECT_EQ(app->Renderer().StretchedCount(), 0u);
}

// The cache itself on a software renderer drawing into a plain surface.
class ScaledCopiesCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    source = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 400, 400);
    ASSERT_NE(source, nullptr);
  }
  void TearDown() override {
    SDL_DestroyTexture(source);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* source = nullptr;
  const SDL_Rect whole{0, 0, 400, 400};
};

TEST_F(ScaledCopiesCacheTest, CopiesAreMadeAShareAFrameWithinTheBudget) {
  struct Case {
    const char* what;
    std::size_t budget;
    int sizes;    // copies of sizes 200x200, 190x190, ... asked for every frame
    int made[3];  // held after the first, second and third end of frame
  };
  const Case cases[] = {
      // Each copy is larger than a frame's share: one a frame, from the second frame the size was missed.
      {"one a frame", ScaledCopies::kBudgetBytes, 3, {0, 1, 2}},
      {"the budget holds one", 200 * 200 * 4, 3, {0, 1, 1}},
      {"nothing fits", 100 * 100 * 4, 2, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ScaledCopies copies(renderer, c.budget);
    for (int frame = 0; frame < 3; ++frame) {
      for (int i = 0; i < c.sizes; ++i) {
        const int size = 200 - 10 * i;
        SDL_Texture* held = copies.Find(source, whole, size, size);
        if (held) {
          int w = 0;
          SDL_QueryTexture(held, nullptr, nullptr, &w, nullptr);
          EXPECT_EQ(w, size) << c.what;
        }
      }
      copies.EndFrame(true);
      EXPECT_EQ(copies.Count(), static_cast<std::size_t>(c.made[frame])) << c.what << ", frame " << frame;
      EXPECT_LE(copies.Bytes(), c.budget) << c.what;
    }
  }
}

TEST_F(ScaledCopiesCacheTest, AMissedFrameStartsTheCountAgain) {
  ScaledCopies copies(renderer);
  // Asked for every other frame: never two frames running.
  for (int frame = 0; frame < 6; ++frame) {
    if (frame % 2 == 0) EXPECT_EQ(copies.Find(source, whole, 100, 100), nullptr);
    copies.EndFrame(true);
  }
  EXPECT_EQ(copies.Made(), 0u);
  copies.Find(source, whole, 100, 100);
  copies.EndFrame(true);
  copies.Find(source, whole, 100, 100);
  copies.EndFrame(true);
  EXPECT_NE(copies.Find(source, whole, 100, 100), nullptr);
  // Another part of the same texture is another copy.
  EXPECT_EQ(copies.Find(source, SDL_Rect{0, 0, 200, 200}, 100, 100), nullptr);
}

}  // namespace
}  // namespace lk::test
