// Full-screen boxes stacked so that almost nothing beneath them shows (a panel's dimmer with the loader's
// over it): the picture beneath is drawn once into a snapshot and copied while the same stack stands; what
// lies between and over the boxes stays live, and the picture differs from a full drawing by a few levels
// at most.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "SdlRendererFixture.h"

namespace lk::test {
namespace {

class SdlRendererCoverTest : public SdlRendererTest {
 protected:
  static bool DrawsASprite(const std::vector<SdlRenderer::Call>& calls) {
    for (const auto& call : calls) {
      if (call.kind == SdlRenderer::Call::Kind::Copy && call.dst.w == 72.0f && call.dst.h == 72.0f)
        return true;
    }
    return false;
  }
  static void ExpectNear(const Rgb& seen, const Rgb& full, int levels, const char* where) {
    EXPECT_LE(std::abs(seen.r - full.r), levels) << where << ": " << seen << " against " << full;
    EXPECT_LE(std::abs(seen.g - full.g), levels) << where << ": " << seen << " against " << full;
    EXPECT_LE(std::abs(seen.b - full.b), levels) << where << ": " << seen << " against " << full;
  }
};

TEST_F(SdlRendererCoverTest, ALoaderOverAPanelsDimmerDrawsTheLevelBeneathOnceAndKeepsWhatIsAboveLive) {
  // A red sprite in the middle (604..676), the panel's dimmer, a green panel of 200 x 40 above it
  // (540..740, 140..180), and the loader over everything.
  auto sprite = AddSprite("Goblin", kRed, {0.0f, 0.0f, 0.0f});
  AddScreenBox(1, kPanelDimmer);
  auto panelCanvas = engine.CreateObject("PanelCanvas");
  panelCanvas->AddComponent<Canvas>()->sortingOrder = 2;
  auto panelObject = engine.CreateObject("Panel");
  UiRect* place = panelObject->AddComponent<UiRect>();
  place->sizeDelta = {200.0f, 40.0f};
  place->anchoredPosition = {0.0f, 200.0f};
  UiImage* panel = panelObject->AddComponent<UiImage>();
  panel->color = kGreen;
  panelObject->SetParent(panelCanvas.get());
  roots.push_back(panelCanvas);
  UiImage* loader = AddScreenBox(3, kLoaderDimmer);
  Draw();
  // The first frame is the full drawing: red through both dimmers (a 176 then a 242 black: 4 of 255).
  const Rgb goblin = At(640, 360);
  EXPECT_NEAR(goblin.r, 4, 1);
  EXPECT_EQ(goblin.g, 0);

  // Later frames copy the picture beneath the panel's dimmer: the sprite is not drawn again.
  EXPECT_FALSE(DrawsASprite(RecordFrame()));
  // The sprite moves away beneath the stack: the snapshot still shows it, a few levels from the truth
  // (grey through both dimmers).
  sprite->GetTransform().SetLocalPosition({-4.0f, 0.0f, 0.0f});
  Redraw();
  const Rgb grey{2, 2, 2};
  ExpectNear(At(640, 360), grey, 5, "where the sprite was");
  // What lies between the boxes is live: the panel turns blue at once (through the loader: 13 of 255).
  const Rgb green = At(640, 160);
  EXPECT_NEAR(green.g, 13, 1);
  panel->color = kBlue;
  Redraw();
  EXPECT_NEAR(At(640, 160).b, 13, 1);
  EXPECT_EQ(At(640, 160).g, 0);

  // The loader goes: the next frame is the full drawing again, the sprite where it is now.
  loader->GetObject().SetActive(false);
  const std::vector<SdlRenderer::Call> calls = RecordFrame();
  EXPECT_TRUE(DrawsASprite(calls));
  EXPECT_NEAR(At(640 - 288, 360).r, 79, 1) << "red through the panel's dimmer alone";
  EXPECT_NEAR(At(640, 360).r, 40, 1) << "grey through the panel's dimmer alone";
}

// Under a panel's dimmer alone the level shows (31 %) and is drawn every frame, straight onto the screen;
// the frame a loader comes over it draws the snapshot, and the frames after copy it.
TEST_F(SdlRendererCoverTest, ALoaderOverAPanelDrawsTheSnapshotInItsFirstFrameAndCopiesItAfter) {
  AddSprite("Goblin", kRed, {0.0f, 0.0f, 0.0f});
  AddScreenBox(1, kPanelDimmer);
  UiImage* loader = AddScreenBox(3, kLoaderDimmer);
  loader->GetObject().SetActive(false);
  Draw();
  const std::vector<SdlRenderer::Call> dimmed = RecordFrame();
  EXPECT_TRUE(DrawsASprite(dimmed));
  for (const SdlRenderer::Call& call : dimmed) {
    EXPECT_FALSE(call.kind == SdlRenderer::Call::Kind::Copy && call.blend == SDL_BLENDMODE_NONE &&
                 call.dst.w == 1280.0f && call.dst.h == 720.0f)
        << "no snapshot copied under one dimmer";
  }
  EXPECT_NEAR(At(640, 360).r, 79, 1) << "red through the panel's dimmer";
  loader->GetObject().SetActive(true);
  EXPECT_TRUE(DrawsASprite(RecordFrame()));
  EXPECT_NEAR(At(640, 360).r, 4, 1) << "red through both dimmers";
  EXPECT_FALSE(DrawsASprite(RecordFrame()));
  EXPECT_NEAR(At(640, 360).r, 4, 1) << "red through both dimmers, from the snapshot";
}

// Nothing beneath an opaque box over the whole screen shows: nothing beneath it is drawn, what lies over it
// is.
TEST_F(SdlRendererCoverTest, AnOpaqueBoxOverTheScreenDrawsNothingBeneathIt) {
  AddSprite("Goblin", kRed, {0.0f, 0.0f, 0.0f});
  AddScreenBox(1, kPanelDimmer);
  AddScreenBox(3, {0.1f, 0.2f, 0.1f, 1.0f});
  auto words = engine.CreateObject("WordsCanvas");
  words->AddComponent<Canvas>()->sortingOrder = 4;
  auto bar = engine.CreateObject("Bar");
  bar->AddComponent<UiRect>()->sizeDelta = {200.0f, 40.0f};
  bar->AddComponent<UiImage>()->color = kBlue;
  bar->SetParent(words.get());
  roots.push_back(words);
  Draw();
  const std::vector<SdlRenderer::Call> calls = RecordFrame();
  EXPECT_FALSE(DrawsASprite(calls));
  for (const SdlRenderer::Call& call : calls) {
    EXPECT_FALSE(call.kind == SdlRenderer::Call::Kind::Copy && call.color.a == 176)
        << "the panel's dimmer beneath is not drawn";
  }
  EXPECT_EQ(At(640, 360), kBluePx);
  EXPECT_EQ(At(100, 100), (Rgb{26, 51, 26}));
}

// The loader alone lets 5 % through, which shows: everything is drawn every frame.
TEST_F(SdlRendererCoverTest, OneDimmerAloneDrawsEverythingEveryFrame) {
  AddSprite("Goblin", kRed, {0.0f, 0.0f, 0.0f});
  AddScreenBox(3, kLoaderDimmer);
  Draw();
  EXPECT_TRUE(DrawsASprite(RecordFrame()));
}

// Two dimmers, but the lower one leaves a border of the screen uncovered: everything is drawn.
TEST_F(SdlRendererCoverTest, BoxesThatLeaveAnyOfTheScreenUncoveredDrawEverythingEveryFrame) {
  AddSprite("Goblin", kRed, {0.0f, 0.0f, 0.0f});
  AddControl<UiImage>({1200.0f, 700.0f})->color = kPanelDimmer;
  AddScreenBox(3, kLoaderDimmer);
  Draw();
  EXPECT_TRUE(DrawsASprite(RecordFrame()));
}

}  // namespace
}  // namespace lk::test
