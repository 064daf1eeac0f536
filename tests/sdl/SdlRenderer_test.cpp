// Drawing read back from the offscreen renderer: where sprites land and in which order, the UI's fills
// and text, world-space UI among the sprites, what is hidden, and the letterboxed play field in a window of
// another shape.
#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "SdlRendererFixture.h"

namespace lk::test {
namespace {

TEST_F(SdlRendererTest, ASpriteShowsItsTintWhereItsPivotSitsAtTheCameraScale) {
  // 72 screen px per world unit: the camera shows 10 units on 720 px.
  AddSprite("Centred", kRed, {-2.0f, 0.0f, 0.0f});
  AddSprite("Corner", kBlue, {2.0f, 1.0f, 0.0f}, "corner");
  Draw();
  const int cx = 640 - 144;
  EXPECT_EQ(At(cx, 360), kRedPx);
  EXPECT_EQ(At(cx - 33, 360 + 33), kRedPx) << "one unit is 72 px wide";
  EXPECT_EQ(At(cx - 40, 360), kGreyPx) << "the camera's background around it";
  // The corner sprite's top-left corner is on its object: it hangs right and down from (2, 1).
  const int px = 640 + 144;
  const int py = 360 - 72;
  EXPECT_EQ(At(px + 5, py + 5), kBluePx);
  EXPECT_EQ(At(px + 67, py + 67), kBluePx);
  EXPECT_EQ(At(px - 5, py - 5), kGreyPx);
}

TEST_F(SdlRendererTest, ArtMadeAtItsOwnScaleKeepsItsWorldSizeAndABadScaleFallsBackToTheManifests) {
  // "small" is 72 px at 72 px a unit: one unit, 72 screen px, like the 144 px square at 144 px a unit.
  AddSprite("Small", kRed, {-3.0f, 0.0f, 0.0f}, "small");
  // "badscale" refuses its own scale: 72 px at the manifest's 144 px a unit is half a unit, 36 screen px.
  AddSprite("Bad", kBlue, {3.0f, 0.0f, 0.0f}, "badscale");
  Draw();
  EXPECT_EQ(At(640 - 216 - 33, 360 + 33), kRedPx);
  EXPECT_EQ(At(640 - 216 - 40, 360), kGreyPx);
  EXPECT_EQ(At(640 + 216 + 15, 360), kBluePx);
  EXPECT_EQ(At(640 + 216 + 22, 360), kGreyPx);
  EXPECT_TRUE(Logged("art.json: sprite badscale: field \"pixelsPerUnit\" is not a number above 0"));
}

TEST_F(SdlRendererTest, AnOpaqueSpriteCoversWhenOpaqueAndStillBlendsWhenFaded) {
  AddSprite("Solid", kRed, {-3.0f, 0.0f, 0.0f});
  AddSprite("Faded", {1.0f, 0.0f, 0.0f, 0.5f}, {3.0f, 0.0f, 0.0f});
  Draw();
  EXPECT_EQ(At(640 - 216, 360), kRedPx);
  const Rgb faded = At(640 + 216, 360);
  EXPECT_NEAR(faded.r, 191, 2) << "half red over the grey background";
  EXPECT_NEAR(faded.g, 64, 2);
  EXPECT_NEAR(faded.b, 64, 2);
}

TEST_F(SdlRendererTest, AnOpaqueBoxReplacesWhatIsBeneathAndASeeThroughOneOverItStillBlends) {
  // A red sprite in the middle under an opaque blue box of 200 x 100 px, and over that a half see-through
  // red box of 100 x 50 on a canvas above: the opaque fill is written without blending, and the blending
  // must be back for what follows it.
  AddSprite("Goblin", kRed, {0.0f, 0.0f, 0.0f});
  AddControl<UiImage>({200.0f, 100.0f})->color = kBlue;
  auto canvas = engine.CreateObject("Above");
  canvas->AddComponent<Canvas>()->sortingOrder = 1;
  auto control = engine.CreateObject("Glass");
  control->AddComponent<UiRect>()->sizeDelta = {100.0f, 50.0f};
  control->AddComponent<UiImage>()->color = {1.0f, 0.0f, 0.0f, 0.5f};
  control->SetParent(canvas.get());
  roots.push_back(canvas);
  Draw();
  EXPECT_EQ(At(10, 10), kGreyPx) << "the camera's background";
  EXPECT_EQ(At(640 - 80, 360), kBluePx) << "the opaque box over the sprite";
  const Rgb glass = At(640, 360);
  EXPECT_NEAR(glass.r, 128, 2) << "half red over the blue box";
  EXPECT_EQ(glass.g, 0);
  EXPECT_NEAR(glass.b, 127, 2);
}

TEST_F(SdlRendererTest, AHalfFilledPictureShowsTheLeftHalfOfItsPictureTinted) {
  // 200 x 100 reference px, filled half way: the picture's left half (red) over the control's left half.
  UiImage* image = AddControl<UiImage>({200.0f, 100.0f});
  image->sprite = "halves";
  image->color = {1.0f, 1.0f, 1.0f, 1.0f};
  image->fillMethod = FillMethod::Horizontal;
  image->SetFillAmount(0.5f);
  UiImage* tinted = AddControl<UiImage>({100.0f, 50.0f});
  tinted->GetObject().GetTransform().SetLocalPosition({0.0f, 200.0f, 0.0f});
  tinted->sprite = "small";
  tinted->color = kGreen;
  Draw();
  EXPECT_EQ(At(545, 360), kRedPx);
  EXPECT_EQ(At(635, 360), kRedPx);
  EXPECT_EQ(At(645, 360), kGreyPx);
  EXPECT_EQ(At(640, 160), kGreenPx) << "a one-colour picture tinted";
  EXPECT_EQ(At(640, 130), kGreyPx);
}

TEST_F(SdlRendererTest, TheScenesImagesAreDecodedWhenItArrivesAndLetGoWhenItLeaves) {
  SdlRenderer renderer(engine, window->Renderer(), files, SdlRenderer::Folders{art, LANEKEEP_SDL_FONTS_DIR});
  // A hidden sprite and a hidden control: what a pool or a panel shows later in the level.
  AddSprite("Pooled", kRed, {0.0f, 0.0f, 0.0f}, "corner")->SetActive(false);
  UiImage* panel = AddControl<UiImage>({100.0f, 100.0f});
  panel->sprite = "halves";
  panel->GetObject().SetActive(false);
  Scene& first = engine.AddScene("drawn", roots);
  renderer.Draw();
  EXPECT_EQ(renderer.TextureCount(), 2u);
  EXPECT_EQ(renderer.TextureBytes(), (144u * 144u + 144u * 72u) * 4u);
  engine.UnloadScene(first);
  engine.AddScene("next", {AddSprite("Other", kRed, {0.0f, 0.0f, 0.0f}, "small")});
  renderer.Draw();
  EXPECT_EQ(renderer.TextureCount(), 1u);
  EXPECT_EQ(renderer.TextureBytes(), 72u * 72u * 4u);
}

TEST_F(SdlRendererTest, FartherSpritesDrawFirstThenByOrderThenBySceneOrder) {
  // Nearer (smaller z) wins whatever the scene order; at equal depth the higher order wins; then the later.
  AddSprite("Near", kBlue, {-3.0f, 0.0f, 0.0f});
  AddSprite("Far", kRed, {-3.0f, 0.0f, 1.0f});
  auto high = AddSprite("High", kGreen, {0.0f, 0.0f, 0.0f});
  high->GetComponent<Sprite>()->order = 1;
  AddSprite("Low", kRed, {0.0f, 0.0f, 0.0f});
  AddSprite("First", kRed, {3.0f, 0.0f, 0.0f});
  AddSprite("Later", kBlue, {3.0f, 0.0f, 0.0f});
  Draw();
  EXPECT_EQ(At(640 - 216, 360), kBluePx);
  EXPECT_EQ(At(640, 360), kGreenPx);
  EXPECT_EQ(At(640 + 216, 360), kBluePx);
}

TEST_F(SdlRendererTest, HiddenObjectsDisabledSpritesAndHiddenControlsAreNotDrawn) {
  AddSprite("Hidden", kRed, {-3.0f, 0.0f, 0.0f})->SetActive(false);
  AddSprite("Disabled", kRed, {0.0f, 0.0f, 0.0f})->GetComponent<Sprite>()->SetEnabled(false);
  AddSprite("Clear", kRed, {3.0f, 0.0f, 0.0f})->GetComponent<Sprite>()->color.a = 0.0f;
  UiImage* image = AddControl<UiImage>({100.0f, 100.0f});
  image->color = kGreen;
  image->GetObject().SetActive(false);
  Draw();
  for (int x : {640 - 216, 640, 640 + 216})
    EXPECT_EQ(At(x, 360), kGreyPx) << "at x " << x;
}

TEST_F(SdlRendererTest, AHalfFilledHorizontalImageShowsItsLeftHalf) {
  UiImage* image = AddControl<UiImage>({200.0f, 100.0f});
  image->color = kGreen;
  image->fillMethod = FillMethod::Horizontal;
  image->SetFillAmount(0.5f);
  Draw();
  EXPECT_EQ(At(545, 360), kGreenPx);
  EXPECT_EQ(At(635, 360), kGreenPx);
  EXPECT_EQ(At(645, 360), kGreyPx);
  EXPECT_EQ(At(735, 360), kGreyPx);
  EXPECT_EQ(At(600, 300), kGreyPx) << "above the image";
}

TEST_F(SdlRendererTest, AnImageTurnsWithItsObjectAboutItsCentre) {
  // A bar 300 px wide and 40 high, turned a quarter counter-clockwise, stands upright on the same centre.
  UiImage* image = AddControl<UiImage>({300.0f, 40.0f});
  image->color = kGreen;
  image->GetObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  Draw();
  EXPECT_EQ(At(640, 360), kGreenPx) << "centre";
  EXPECT_EQ(At(640, 360 - 120), kGreenPx) << "above the centre";
  EXPECT_EQ(At(640, 360 + 120), kGreenPx) << "below the centre";
  EXPECT_EQ(At(640 + 120, 360), kGreyPx) << "where the unturned bar would reach";
  // An eighth turn leaves the bar on the diagonal from bottom left to top right (counter-clockwise).
  image->GetObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  Redraw();
  EXPECT_EQ(At(640 + 80, 360 - 80), kGreenPx) << "up and to the right";
  EXPECT_EQ(At(640 - 80, 360 + 80), kGreenPx) << "down and to the left";
  EXPECT_EQ(At(640 + 80, 360 + 80), kGreyPx) << "down and to the right";
}

TEST_F(SdlRendererTest, ARadialFillSweepsClockwiseFromTheTop) {
  UiImage* image = AddControl<UiImage>({200.0f, 200.0f});
  image->color = kBlue;
  image->fillMethod = FillMethod::Radial;
  image->SetFillAmount(0.375f);
  Draw();
  // A quarter and a half from twelve o'clock: the top-right quarter and the upper half of the bottom-right.
  EXPECT_EQ(At(640 + 60, 360 - 60), kBluePx) << "top right";
  EXPECT_EQ(At(640 + 90, 360 + 40), kBluePx) << "right, just below the middle";
  EXPECT_EQ(At(640 + 40, 360 + 90), kGreyPx) << "bottom, not reached";
  EXPECT_EQ(At(640 - 60, 360 - 60), kGreyPx) << "top left, not reached";
  EXPECT_EQ(At(640 - 60, 360 + 60), kGreyPx) << "bottom left, not reached";
}

// A radial fill's whole quarters are copies of the picture's quarters, the rest triangles; where they meet
// no pixel is left out or drawn twice (a see-through tint would show either).
TEST_F(SdlRendererTest, ARadialFillsQuartersAndTrianglesMeetWithoutASeam) {
  UiImage* image = AddControl<UiImage>({200.0f, 200.0f});
  // Its centre off the pixel grid (640.3, 359.6 on screen): the quarters meet on the pixel it rounds to.
  image->GetObject().GetComponent<UiRect>()->anchoredPosition = {0.3f, 0.4f};
  image->sprite = "square";
  image->color = {0.0f, 0.0f, 1.0f, 0.5f};
  image->fillMethod = FillMethod::Radial;
  image->SetFillAmount(0.6f);
  Draw();
  std::vector<SdlRenderer::Call> calls;
  app->Renderer().Record(&calls);
  Redraw();
  app->Renderer().Record(nullptr);
  int copies = 0;
  int shapes = 0;
  for (const SdlRenderer::Call& call : calls) {
    copies += call.kind == SdlRenderer::Call::Kind::Copy;
    shapes += call.kind == SdlRenderer::Call::Kind::Geometry;
  }
  EXPECT_EQ(copies, 2) << "the top-right and bottom-right quarters";
  EXPECT_EQ(shapes, 1) << "the rest, past six o'clock";
  const Rgb half = At(640 + 50, 360 + 50);
  EXPECT_NE(half, kGreyPx);
  // Along twelve o'clock to three (the quarters' seam) and six o'clock (quarter against triangles).
  for (int d = 2; d < 95; d += 3) {
    EXPECT_EQ(At(640 + d, 360), half) << "the seam between the quarters, " << d << " px right";
    EXPECT_EQ(At(640 + d, 359), half) << "just above it, " << d << " px right";
    EXPECT_EQ(At(640, 360 + d), half) << "six o'clock, " << d << " px down";
    EXPECT_EQ(At(639, 360 + d), half) << "just left of six o'clock, " << d << " px down";
  }
  EXPECT_EQ(At(640 - 60, 360 - 60), kGreyPx) << "top left, not reached";
}

TEST_F(SdlRendererTest, ATextLabelDrawsGlyphsInsideItsRectangle) {
  UiText* text = AddControl<UiText>({400.0f, 100.0f});
  text->text = "Lanekeep 123";
  text->fontSize = 48;
  text->color = kWhite;
  Draw();
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      if (At(x, y) == kGreyPx) continue;
      const bool within = x >= 440 && x < 840 && y >= 310 && y < 410;
      (within ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 500) << "the glyphs of twelve characters";
  EXPECT_EQ(outside, 0);
}

TEST_F(SdlRendererTest, AHalfFilledWorldBarShowsItsFilledHalfAtItsDepthAmongTheSprites) {
  // A bar of 2 × 0.5 units (144 × 36 px, x 568..712, y 342..378): a blue frame, a green fill at 0.5. A red
  // sprite lies behind it (z 1), a white one in front (z -1) over the bar's right end (x 658..730).
  AddSprite("Behind", kRed, {0.0f, 0.0f, 1.0f});
  Object& bar = AddWorldCanvas({0.0f, 0.0f, 0.0f}, {2.0f, 0.5f}, kBlue);
  UiImage* fill = AddFilling<UiImage>(bar);
  fill->color = kGreen;
  fill->fillMethod = FillMethod::Horizontal;
  fill->SetFillAmount(0.5f);
  AddSprite("InFront", kWhite, {0.75f, 0.0f, -1.0f});
  // Scene order alone would put the bar behind the red sprite: depth decides.
  std::swap(roots[1], roots[2]);
  Draw();
  EXPECT_EQ(At(572, 360), kGreenPx) << "the filled half, from the left edge";
  EXPECT_EQ(At(620, 345), kGreenPx) << "over the sprite behind";
  EXPECT_EQ(At(636, 360), kGreenPx);
  EXPECT_EQ(At(644, 360), kBluePx) << "the empty half shows the frame, not the fill";
  EXPECT_EQ(At(654, 375), kBluePx);
  EXPECT_EQ(At(690, 360), kWhitePx) << "the nearer sprite covers the bar";
  EXPECT_EQ(At(620, 330), kRedPx) << "the sprite behind, above the bar";
  EXPECT_EQ(At(560, 360), kGreyPx) << "left of the bar";

  // The bar follows its object: moved one unit down, the same pixels are 72 px lower.
  bar.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
  Redraw();
  EXPECT_EQ(At(572, 360 + 72), kGreenPx);
  EXPECT_EQ(At(644, 360 + 72), kBluePx);
  EXPECT_EQ(At(620, 360), kRedPx) << "the sprite behind, uncovered";
}

TEST_F(SdlRendererTest, AnOverlayWorldCanvasDrawsOverTheScreenUiAndAPlainOneUnderIt) {
  // A red screen panel of 400 × 200 reference px in the middle (x 440..840, y 260..460); two world canvases
  // of 1 × 1 unit (72 px) over it, centred at x -1 (532..604) and x +1 (676..748): the plain one is covered
  // by the panel, the overlay one shows over it.
  AddControl<UiImage>({400.0f, 200.0f})->color = kRed;
  AddWorldCanvas({-1.0f, 0.0f, -2.0f}, {1.0f, 1.0f}, kBlue);
  Object& overlay = AddWorldCanvas({1.0f, 0.0f, -2.0f}, {1.0f, 1.0f}, kGreen);
  overlay.GetComponent<WorldCanvas>()->overlay = true;
  Draw();
  EXPECT_EQ(At(568, 360), kRedPx) << "a plain world canvas is drawn with the world, under the screen UI";
  EXPECT_EQ(At(712, 360), kGreenPx) << "the overlay canvas reads over the panel";
  EXPECT_EQ(At(780, 360), kRedPx) << "the panel beside it";
  EXPECT_EQ(At(712, 300), kRedPx) << "above the overlay canvas";
}

TEST_F(SdlRendererTest, AWorldLabelDrawsInItsBoxAtAPointSizeThatScalesWithItsObject) {
  // 3 × 1 units around (-3, 1): x 316..532, y 252..324 at 72 px per unit.
  Object& box = AddWorldCanvas({-3.0f, 1.0f, 0.0f}, {3.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
  UiText* text = AddFilling<UiText>(box);
  text->text = "123";
  text->fontSize = 24;
  text->color = kWhite;
  Draw();
  // The height of the drawn glyphs, and whether any were drawn outside `within`.
  const auto measure = [&](int x0, int y0, int x1, int y1) {
    int top = 720, bottom = -1, outside = 0;
    for (int y = 0; y < 720; ++y) {
      for (int x = 0; x < 1280; ++x) {
        if (At(x, y) == kGreyPx) continue;
        if (x < x0 || x >= x1 || y < y0 || y >= y1) ++outside;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_EQ(outside, 0);
    return bottom - top + 1;
  };
  const int height = measure(316, 252, 532, 324);
  EXPECT_GE(height, 12) << "24 points at the usual camera are 24 px: digits about 17 px tall";
  EXPECT_LE(height, 26);
  box.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  Redraw();
  const int doubled = measure(208, 216, 640, 360);
  EXPECT_GE(doubled, height * 2 - 3);
  EXPECT_LE(doubled, height * 2 + 3);
}

TEST_F(SdlRendererTest, HiddenWorldUiIsNotDrawn) {
  Object& hidden = AddWorldCanvas({-3.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, kRed);
  hidden.SetActive(false);
  Object& disabled = AddWorldCanvas({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, kRed);
  disabled.GetComponent<WorldCanvas>()->SetEnabled(false);
  Object& clear = AddWorldCanvas({3.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, kRed);
  clear.GetComponent<UiImage>()->color.a = 0.0f;
  Draw();
  for (int x : {640 - 216, 640, 640 + 216})
    EXPECT_EQ(At(x, 360), kGreyPx) << "at x " << x;
}

class SdlLetterboxTest : public SdlRendererTest {
 protected:
  void SetUp() override { Open({640, 480}); }
};

TEST_F(SdlLetterboxTest, TheWholePlayFieldShowsInA4By3WindowWithBarsAboveAndBelow) {
  EXPECT_EQ(systems->GetScreen().Size(), glm::ivec2(640, 360));
  AddSprite("Centred", kRed, {0.0f, 0.0f, 0.0f});
  // The world's right edge lies at 8.89 units: a sprite at 8.5 still shows, at the window's right side.
  AddSprite("Edge", kBlue, {8.5f, 0.0f, 0.0f});
  Draw();
  EXPECT_EQ(At(320, 30), kBlackPx) << "the bar above";
  EXPECT_EQ(At(320, 450), kBlackPx) << "the bar below";
  EXPECT_EQ(At(320, 65), kGreyPx) << "the play field begins 60 px down";
  EXPECT_EQ(At(320, 240), kRedPx);
  EXPECT_EQ(At(320 + 16, 240), kRedPx) << "36 px per unit";
  EXPECT_EQ(At(320 + 20, 240), kGreyPx);
  EXPECT_EQ(At(634, 240), kBluePx);
}

}  // namespace
}  // namespace lk::test
