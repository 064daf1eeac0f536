// A panel's dimmer over a live level with a backdrop: the tiles that only the backdrop shows in come from a
// dimmed copy of it, what a panel's opaque board hides is not drawn, and the picture is the full drawing's
// to the byte, however the level moves beneath.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "SdlRendererDimmedFixture.h"

namespace lk::test {
namespace {

TEST_F(SdlRendererDimmedTest, TheDimmedBackdropAndTheBoardDrawTheFullDrawingsPixelsWhileTheLevelMoves) {
  // A goblin at the left (left edge 640 - 396 - 36 = 208), one under the board's opaque middle (604), the
  // panel's dimmer, the board over it.
  auto walker = AddSprite("Walker", kRed, {-5.5f, 0.0f, 0.0f});
  auto hidden = AddSprite("Hidden", kBlue, {0.0f, 0.0f, 0.0f});
  AddScreenBox(1, kPanelDimmer);
  AddBoard(2);
  // The first frame has no dimmed copy yet: the full drawing, the reference for the walker at x = -5.5.
  Draw();
  EXPECT_TRUE(FullScreenDimmer(RecordFrame())) << "the second frame still blends the whole screen";
  walker->GetTransform().SetLocalPosition({-5.5f, 0.0f, 0.0f});
  Redraw();
  const std::vector<Uint8> reference = Picture();

  // The walker elsewhere while the copy is made; then back: the same picture from the dimmed copy.
  walker->GetTransform().SetLocalPosition({-3.0f, 2.0f, 0.0f});
  for (int i = 0; i < kReadyFrames; ++i)
    Redraw();
  walker->GetTransform().SetLocalPosition({-5.5f, 0.0f, 0.0f});
  const std::vector<SdlRenderer::Call> calls = RecordFrame();
  EXPECT_FALSE(FullScreenDimmer(calls)) << "the dimmer blends only where something lies over the backdrop";
  EXPECT_TRUE(DrawsGoblinAt(calls, 208.0f));
  EXPECT_FALSE(DrawsGoblinAt(calls, 604.0f)) << "the goblin under the board's opaque middle is not drawn";
  EXPECT_EQ(Differing(Picture(), reference), 0u);

  // The hidden goblin comes out from under the board: drawn, dimmed, where it is.
  hidden->GetTransform().SetLocalPosition({4.0f, -2.5f, 0.0f});
  EXPECT_TRUE(DrawsGoblinAt(RecordFrame(), 640.0f + 288.0f - 36.0f));
  const Rgb blue = At(640 + 288, 360 + 180);
  EXPECT_EQ(blue.r, 0);
  EXPECT_NEAR(blue.b, 79, 1) << "blue through the panel's dimmer";
}

TEST_F(SdlRendererDimmedTest, WhatStandsStillUnderThePanelIsNotDrawnAgainAndWhatMovesIs) {
  // A rug drawn at its own size at the top left, a goblin walking over its right end, another goblin
  // standing at the bottom right; the panel's dimmer and the board.
  AddSprite("Rug", {1.0f, 1.0f, 1.0f, 1.0f}, {-5.0f, 3.0f, 0.5f}, "rug");
  auto walker = AddSprite("Walker", kRed, {-4.0f, 3.0f, 0.0f});
  AddSprite("Still", kBlue, {6.0f, -3.0f, 0.0f});
  AddScreenBox(1, kPanelDimmer);
  AddBoard(2);
  Draw();
  const std::vector<Uint8> standing = FullDrawing();
  walker->GetTransform().SetLocalPosition({-4.0f, 3.5f, 0.0f});
  const std::vector<Uint8> moved = FullDrawing();
  walker->GetTransform().SetLocalPosition({-4.0f, 3.0f, 0.0f});

  // A renderer that plays on: the dimmed copy made meanwhile, then two frames of a level standing still.
  Remake();
  for (int i = 0; i < kReadyFrames + 2; ++i)
    Redraw();
  std::vector<SdlRenderer::Call> calls = RecordFrame();
  EXPECT_EQ(CopiesOfWidth(calls, 72.0f), 0u) << "no goblin is drawn while the level stands still";
  EXPECT_EQ(CopiesOfWidth(calls, 288.0f), 0u) << "nor the rug";
  EXPECT_EQ(Differing(Picture(), standing), 0u);

  // The walker moves over the rug: it is drawn anew, and the rug with it, cut to the tiles drawn anew;
  // the other goblin is not drawn again. Then it stands still again: nothing is drawn again.
  walker->GetTransform().SetLocalPosition({-4.0f, 3.5f, 0.0f});
  calls = RecordFrame();
  EXPECT_EQ(CopiesOfWidth(calls, 72.0f), 1u) << "the walker alone is drawn";
  EXPECT_TRUE(DrawsGoblinAt(calls, 640.0f - 288.0f - 36.0f));
  EXPECT_GE(CopiesOfWidth(calls, 288.0f), 1u) << "the rug beneath the walker is drawn again";
  EXPECT_EQ(Differing(Picture(), moved), 0u);
  for (int i = 0; i < 2; ++i) {
    calls = RecordFrame();
    EXPECT_EQ(Differing(Picture(), moved), 0u) << "frame " << i << " after the move";
  }
  EXPECT_EQ(CopiesOfWidth(calls, 72.0f), 0u) << "not drawn again once it stands still";
}

TEST_F(SdlRendererDimmedTest, TheScreenKeepsWhatShowsAsItWasAndThePanelsFirstFrameDimsTheLevelThatStands) {
  AddSprite("Rug", {1.0f, 1.0f, 1.0f, 1.0f}, {-5.0f, 3.0f, 0.5f}, "rug");
  auto walker = AddSprite("Walker", kRed, {-4.0f, 3.0f, 0.0f});
  AddSprite("Still", kBlue, {6.0f, -3.0f, 0.0f});
  UiImage* dimmer = AddScreenBox(1, kPanelDimmer);
  UiImage* board = AddBoard(2);
  Draw();
  const std::vector<Uint8> standing = FullDrawing();
  board->GetObject().SetActive(false);
  const std::vector<Uint8> dimmedOnly = FullDrawing();
  board->GetObject().SetActive(true);
  walker->GetTransform().SetLocalPosition({-4.0f, 3.5f, 0.0f});
  const std::vector<Uint8> moved = FullDrawing();
  board->GetObject().GetTransform().SetLocalPosition({0.0f, -40.0f, 0.0f});
  const std::vector<Uint8> lowered = FullDrawing();
  board->GetObject().GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  walker->GetTransform().SetLocalPosition({-4.0f, 3.0f, 0.0f});

  // The level without the panel until the dimmed copy is made; then the panel opens over a level that
  // stands as it was: its first frame blends the dimmer over the goblins the screen shows, and the board
  // over the dimmer shows from the frame after.
  Remake();
  dimmer->GetObject().SetActive(false);
  board->GetObject().SetActive(false);
  for (int i = 0; i < kReadyFrames; ++i)
    Redraw();
  dimmer->GetObject().SetActive(true);
  board->GetObject().SetActive(true);
  std::vector<SdlRenderer::Call> calls = RecordFrame();
  EXPECT_EQ(CopiesOfWidth(calls, 72.0f), 0u) << "the goblins on the screen are only dimmed";
  EXPECT_EQ(CopiesOfWidth(calls, 400.0f), 0u) << "the board waits for the next frame";
  EXPECT_EQ(Differing(Picture(), dimmedOnly), 0u);
  calls = RecordFrame();
  EXPECT_EQ(CopiesOfWidth(calls, 72.0f), 0u);
  EXPECT_GE(CopiesOfWidth(calls, 400.0f), 1u) << "the board is drawn";
  // Over the dimmed level kept on the screen, which stands as it was: nothing but the board.
  const auto boardCall = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
    return call.kind == SdlRenderer::Call::Kind::Copy && std::abs(call.dst.w - 400.0f) < 0.5f;
  });
  ASSERT_NE(boardCall, calls.end());
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [&](const auto& call) {
                            return call.kind == SdlRenderer::Call::Kind::Copy &&
                                   call.texture != boardCall->texture;
                          }),
            0)
      << "no backdrop or dimmer is drawn under the board's see-through rim";
  EXPECT_EQ(Differing(Picture(), standing), 0u);

  // Then the screen shows what it should: nothing is drawn while nothing changes.
  calls = RecordFrame();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const auto& call) { return call.kind == SdlRenderer::Call::Kind::Copy; }),
            0)
      << "nothing changed";
  EXPECT_EQ(Differing(Picture(), standing), 0u);

  // The walker moves: it and the rug beneath it are drawn, nothing else.
  walker->GetTransform().SetLocalPosition({-4.0f, 3.5f, 0.0f});
  calls = RecordFrame();
  EXPECT_EQ(CopiesOfWidth(calls, 72.0f), 1u);
  EXPECT_EQ(Differing(Picture(), moved), 0u);

  // The board moves down: drawn where it was and where it is.
  board->GetObject().GetTransform().SetLocalPosition({0.0f, -40.0f, 0.0f});
  calls = RecordFrame();
  EXPECT_GE(CopiesOfWidth(calls, 400.0f), 1u);
  EXPECT_EQ(Differing(Picture(), lowered), 0u);
  for (int i = 0; i < 3; ++i) {
    RecordFrame();
    EXPECT_EQ(Differing(Picture(), lowered), 0u) << "frame " << i << " after the board moved";
  }
}

TEST_F(SdlRendererDimmedTest, ARugMovingUnderAGoblinAtAnOddSizeGivesTheFullDrawingsPixels) {
  // A goblin at 0.7 of its size (a copy that a clip would not cut into the pixels it draws whole) stands
  // over the rug's right end; the rug moves beneath the part of it over the rug.
  auto rug = AddSprite("Rug", {1.0f, 1.0f, 1.0f, 1.0f}, {-5.0f, 3.0f, 0.5f}, "rug");
  auto leaner = AddSprite("Leaner", kRed, {-3.05f, 2.1f, 0.0f});
  leaner->GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
  AddScreenBox(1, kPanelDimmer);
  AddBoard(2);
  Draw();
  rug->GetTransform().SetLocalPosition({-5.3f, 3.0f, 0.5f});
  const std::vector<Uint8> moved = FullDrawing();
  rug->GetTransform().SetLocalPosition({-5.0f, 3.0f, 0.5f});
  Remake();
  for (int i = 0; i < kReadyFrames + 2; ++i)
    Redraw();
  rug->GetTransform().SetLocalPosition({-5.3f, 3.0f, 0.5f});
  for (int i = 0; i < 3; ++i) {
    RecordFrame();
    EXPECT_EQ(Differing(Picture(), moved), 0u) << "frame " << i << " after the rug moved";
  }
}

TEST_F(SdlRendererDimmedTest, WhatTheBoardLeftUndrawnInTheSnapshotIsDrawnOnceTheBoardGoesUnderTheLoader) {
  // A goblin under the board: drawn into the snapshot while there is no dimmed copy yet, left there undrawn
  // by the frames after. It walks off, the loader comes over the panel, and the board closes under it: the
  // snapshot's undrawn middle must not show the goblin of long ago.
  auto goblin = AddSprite("Goblin", kRed, {0.0f, 0.0f, 0.0f});
  AddScreenBox(1, kPanelDimmer);
  UiImage* board = AddBoard(2);
  UiImage* loader = AddScreenBox(3, kLoaderDimmer);
  loader->GetObject().SetActive(false);
  Draw();
  for (int i = 0; i < kReadyFrames; ++i)
    Redraw();
  goblin->GetTransform().SetLocalPosition({-7.0f, 3.0f, 0.0f});
  Redraw();
  loader->GetObject().SetActive(true);
  Redraw();
  board->GetObject().SetActive(false);
  Redraw();
  const std::vector<Uint8> now = Picture();
  // A frame drawn in full: the loader gone and back makes the snapshot anew.
  loader->GetObject().SetActive(false);
  Redraw();
  loader->GetObject().SetActive(true);
  Redraw();
  EXPECT_EQ(Differing(now, Picture()), 0u);
}

TEST_F(SdlRendererDimmedTest, ALevelReplayedKeepsItsDimmedBackdropAndReadiesItsPanelsInTheFramesAfterIt) {
  WritePicture(art, "meadow", 1280, 720,
               [](int x, int y) { return 0xFF000000u | (static_cast<Uint32>(x + y) & 0xFF) << 8 | 0x20u; });
  std::ofstream(art / "art.json") << R"({"pixelsPerUnit": 144, "sprites": [
      {"name": "backdrop", "width": 1280, "height": 720, "pivot": [0.5, 0.5], "pixelsPerUnit": 72},
      {"name": "meadow", "width": 1280, "height": 720, "pivot": [0.5, 0.5], "pixelsPerUnit": 72}]})";
  Remake();
  // A level: the camera, its backdrop and a closed panel, its dimmer and a line of text on it.
  Object* panel = nullptr;
  const auto level = [&](const std::string& backdrop, const std::string& text) {
    auto camera = engine.CreateObject("Camera");
    camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Camera>()->backgroundColor = kGrey;
    auto field = engine.CreateObject("Backdrop");
    field->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    field->AddComponent<Sprite>()->image = backdrop;
    auto canvas = engine.CreateObject("Panel");
    canvas->AddComponent<Canvas>()->sortingOrder = 1;
    AddFilling<UiImage>(*canvas)->color = kPanelDimmer;
    AddFilling<UiText>(*canvas)->text = text;
    canvas->SetActive(false);
    panel = canvas.get();
    return std::vector<std::shared_ptr<Object>>{camera, field, canvas};
  };
  // Replaces the scenes in play by a new one, as a single load does at the end of a frame.
  const auto replace = [&](const std::string& name, std::vector<std::shared_ptr<Object>> made) {
    while (!engine.Scenes().empty())
      engine.UnloadScene(*engine.Scenes().back());
    engine.AddScene(name, std::move(made));
  };
  SdlRenderer& renderer = app->Renderer();
  roots = level("backdrop", "Defeat");
  Draw();
  for (int i = 0; i < kReadyFrames; ++i)
    Redraw();
  const std::size_t bands = renderer.DimmedBandsMade();
  EXPECT_EQ(bands, 8u) << "the backdrop dimmed for the panel, a band a frame";
  EXPECT_GE(renderer.LabelsRendered(), 1u) << "the closed panel's text";

  // The level replayed: the same pictures, the panel's text another. Its arrival frame renders no hidden
  // label; the frames after it do, and make no dimmed band again.
  replace("replayed", level("backdrop", "Defeat again"));
  const std::size_t labels = renderer.LabelsRendered();
  Redraw();
  EXPECT_EQ(renderer.LabelsRendered(), labels) << "the arrival frame";
  for (int i = 0; i < kReadyFrames; ++i)
    Redraw();
  EXPECT_EQ(renderer.LabelsRendered(), labels + 1);
  EXPECT_EQ(renderer.DimmedBandsMade(), bands) << "the dimmed backdrop of the level before still holds";
  // The panel opens over the kept copy: it renders nothing, and shows the full drawing's pixels.
  panel->SetActive(true);
  Redraw();
  Redraw();
  EXPECT_EQ(renderer.LabelsRendered(), labels + 1);
  const std::vector<Uint8> opened = Picture();
  EXPECT_EQ(Differing(opened, FullDrawing()), 0u);

  // Another level, another backdrop: the dimmed copy is made anew for it.
  SdlRenderer& again = app->Renderer();
  replace("other", level("meadow", "Defeat"));
  for (int i = 0; i < kReadyFrames; ++i)
    Redraw();
  const std::size_t made = again.DimmedBandsMade();
  replace("first", level("backdrop", "Defeat"));
  for (int i = 0; i < kReadyFrames; ++i)
    Redraw();
  EXPECT_EQ(again.DimmedBandsMade(), made + 8u) << "the old backdrop let go and decoded again";
}

TEST_F(SdlRendererDimmedTest, APanelShownInTheFrameItsSceneArrivesDrawsTheFullDrawingsPixels) {
  UiImage* dimmer = AddScreenBox(1, kPanelDimmer);
  AddFilling<UiText>(*dimmer->GetObject().Parent())->text = "Loading";
  AddSprite("Walker", kRed, {-5.5f, 0.0f, 0.0f});
  // The pictures are held (a first scene of the same pictures), so that the scene arrives without a
  // decode, as a gated load does, and leaves its labels and dimmers to the frames after it: the panel
  // shown at once renders its own.
  engine.AddScene("before", {AddSprite("Other", kBlue, {2.0f, 0.0f, 0.0f})});
  roots.pop_back();
  Redraw();
  while (!engine.Scenes().empty())
    engine.UnloadScene(*engine.Scenes().back());
  Draw();
  const std::vector<Uint8> arrived = Picture();
  EXPECT_EQ(Differing(arrived, FullDrawing()), 0u);
}

TEST_F(SdlRendererDimmedTest, SeeThroughBoxesOfMoreColoursThanTexturesBeneathThePanelShowTheirOwnColours) {
  // Three washes of colour side by side under the panel's dimmer: three colours for the two dimmer
  // textures, so one is filled anew in the middle of the pass beneath the panel, after a call that copies
  // it was collected.
  auto lower = engine.CreateObject("Lower");
  lower->AddComponent<Canvas>()->sortingOrder = 1;
  const Rgb colours[] = {kRedPx, kGreenPx, kBluePx};
  for (int i = 0; i < 3; ++i) {
    auto wash = engine.CreateObject("Wash");
    UiRect* place = wash->AddComponent<UiRect>();
    place->sizeDelta = {427.0f, 720.0f};
    place->anchoredPosition = {static_cast<float>(i - 1) * 427.0f, 0.0f};
    wash->AddComponent<UiImage>()->color = {colours[i].r / 255.0f, colours[i].g / 255.0f,
                                            colours[i].b / 255.0f, 0.5f};
    wash->SetParent(lower.get());
  }
  roots.push_back(lower);
  AddScreenBox(2, kPanelDimmer);
  Draw();
  // Each wash at half over the backdrop, then the dimmer: a few levels of rounding either way.
  const auto expected = [&](int x, int y, const Rgb& wash) {
    const Rgb backdrop{(x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x + y * 5) & 0xFF};
    const auto one = [](int under, int over) { return (under * 127 + over * 128) / 255 * 79 / 255; };
    return Rgb{one(backdrop.r, wash.r), one(backdrop.g, wash.g), one(backdrop.b, wash.b)};
  };
  for (int frame = 0; frame < kReadyFrames; ++frame) {
    Redraw();
    for (int i = 0; i < 3; ++i) {
      const int x = 200 + i * 427;
      const Rgb seen = At(x, 100);
      const Rgb want = expected(x, 100, colours[i]);
      ASSERT_NEAR(seen.r, want.r, 3) << "frame " << frame << ", wash " << i << ": " << seen << " for "
                                     << want;
      ASSERT_NEAR(seen.g, want.g, 3) << "frame " << frame << ", wash " << i << ": " << seen << " for "
                                     << want;
      ASSERT_NEAR(seen.b, want.b, 3) << "frame " << frame << ", wash " << i << ": " << seen << " for "
                                     << want;
    }
  }
}

}  // namespace
}  // namespace lk::test
