// The loading step of a played window: the order a scene's images are decoded in (which images a scene
// names: SceneImages_test), a scene loaded step by step held back until its images are decoded (one a frame
// here), nothing decoded while the new scene's frames are drawn, the old scene's images let go; the first
// scene readied under the loading bar before its first frame; and a panel's see-through dimmer, copied
// instead of filled, giving the fill's colours over exactly the fill's pixels, its texture filled when its
// scene arrives.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineSystems.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/camera/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace lk::test {
namespace {

namespace fs = std::filesystem;

// One pixel of a colour, saved as NAME.png.
void WritePicture(const fs::path& dir, const std::string& name, Uint8 r, Uint8 g, Uint8 b, int size = 16) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
  ASSERT_EQ(IMG_SavePNG(surface, (dir / (name + ".png")).string().c_str()), 0);
  SDL_FreeSurface(surface);
}

// A scene of a camera and one sprite object per image, the last `hidden` of them hidden.
std::string SceneWith(const std::vector<std::string>& images, std::size_t hidden = 0) {
  std::string objects = R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [{"type": "Camera"}]})";
  for (std::size_t i = 0; i < images.size(); ++i) {
    const bool shown = i + hidden < images.size();
    objects += R"(, {"name": "O)" + std::to_string(i) + R"(", "active": )" + (shown ? "true" : "false") +
               R"(, "components": [{"type": "Sprite", "image": ")" + images[i] + R"("}]})";
  }
  return R"({"objects": [)" + objects + "]}";
}

class LoadingStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetCapture(true);
    dir = fs::temp_directory_path() / ("lanekeep_loading_step_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    WindowSettings settings;
    settings.offscreen = true;
    std::string error;
    window = SdlWindow::Open(settings, &error);
    ASSERT_TRUE(window) << error;
    std::string manifest = R"({"pixelsPerUnit": 144, "sprites": [)";
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      WritePicture(dir, name, 200, 40, 40);
      manifest += std::string(name == std::string("a") ? "" : ", ") + R"({"name": ")" + name +
                  R"(", "width": 16, "height": 16, "pivot": [0.5, 0.5]})";
    }
    std::ofstream(dir / "art.json") << manifest << "]}";
    // The menu shows "a"; the level shows "a" and "b" and keeps "c" and "d" hidden (a pool, a panel).
    std::ofstream(dir / "scenes" / "menu.json") << SceneWith({"a", "e"});
    std::ofstream(dir / "scenes" / "level.json") << SceneWith({"b", "a", "c", "d"}, 2);
    std::ofstream(dir / "scenes" / "plain.json") << SceneWith({});
    systems = std::make_unique<EngineSystems>(engine, files, dir);
    app = std::make_unique<SdlApp>(engine, *window, systems->GetScreen(), systems->GetInput(), files,
                                   SdlRenderer::Folders{dir, LANEKEEP_SDL_FONTS_DIR, {}});
  }

  void TearDown() override {
    app.reset();
    systems.reset();
    window.reset();
    fs::remove_all(dir);
  }

  Log log;
  NativeFileLayer files;
  Engine engine{log};
  fs::path dir;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<EngineSystems> systems;
  std::unique_ptr<SdlApp> app;
};

TEST_F(LoadingStepTest, ASceneLoadedStepByStepWaitsForItsImagesOneAFrameAndItsFramesDecodeNothing) {
  SdlRenderer& renderer = app->Renderer();
  // No time for more than one image a frame: the order and the count are then exact.
  renderer.SetDecodeBudget(0.0);
  app->ReadyScenesBeforeShowing(true);
  SceneManager& scenes = systems->Scenes();
  ASSERT_TRUE(scenes.LoadSceneNow("menu"));
  app->RunFrame(0.02f);
  EXPECT_EQ(renderer.TextureCount(), 2u) << "the menu's first frame decoded its own two images";

  auto operation = scenes.LoadSceneAsync("level");
  std::vector<float> progress;
  std::vector<std::size_t> held;
  for (int frame = 0; frame < 8 && !operation->isDone; ++frame) {
    EXPECT_TRUE(scenes.LoadUnderWay());
    app->RunFrame(0.02f);
    progress.push_back(operation->progress);
    held.push_back(renderer.TextureCount());
  }
  ASSERT_TRUE(operation->isDone);
  EXPECT_FALSE(operation->failed);
  // Built in the first frame (half the bar), then "b", "c", "d" one a frame ("a" is held already); the
  // frame that decodes the last one lets the level in.
  ASSERT_EQ(progress.size(), 3u) << ::testing::PrintToString(progress);
  EXPECT_NEAR(progress[0], 0.45f + 0.45f * 2.0f / 4.0f, 1e-5f) << "\"a\" held already, \"b\" decoded";
  EXPECT_NEAR(progress[1], 0.45f + 0.45f * 3.0f / 4.0f, 1e-5f);
  EXPECT_FLOAT_EQ(progress[2], 1.0f);
  // The menu's images stay while the menu is drawn; its "e" goes when the level is in.
  EXPECT_EQ(held[0], 3u);
  EXPECT_EQ(held[1], 4u);
  EXPECT_EQ(held[2], 4u) << "a, b, c, d: e let go";
  ASSERT_NE(engine.FindScene("level"), nullptr);
  EXPECT_FALSE(scenes.LoadUnderWay());

  // The level's frames, and the frames that show what was hidden, decode nothing.
  for (Object* hidden : {engine.FindScene("level")->Find("/O2"), engine.FindScene("level")->Find("/O3")}) {
    ASSERT_NE(hidden, nullptr);
    hidden->SetActive(true);
    app->RunFrame(0.02f);
  }
  EXPECT_EQ(renderer.DecodedOnDemand(), 0u);
  EXPECT_EQ(renderer.TextureCount(), 4u);
}

// What a tree is made of: every object's path and its components' count, depth first.
std::vector<std::string> Shape(const Object& root) {
  std::vector<std::string> shape{root.Path() + " " + std::to_string(root.Components().size())};
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    for (std::string& line : Shape(*root.Child(i)))
      shape.push_back(std::move(line));
  }
  return shape;
}

TEST_F(LoadingStepTest, TheRootsABuildFinishedAreListedWhileItGoesAndStayAsTheyWereListed) {
  // Five pools of twelve hidden members and a shown object: at 25 objects a frame, a build of three steps.
  std::string objects =
      R"({"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
  const char* pictures[] = {"b", "c", "d"};
  for (int pool = 0; pool < 5; ++pool) {
    std::string members;
    for (int i = 0; i < 12; ++i) {
      members += std::string(i ? ", " : "") + R"({"name": "M)" + std::to_string(i) +
                 R"(", "active": false, "components": [{"type": "Sprite", "image": ")" + pictures[pool % 3] +
                 R"("}]})";
    }
    objects += R"(, {"name": "Pool)" + std::to_string(pool) + R"(", "children": [)" + members + "]}";
  }
  std::ofstream(dir / "scenes" / "broken.json")
      << R"({"objects": [)" + objects +
             R"(, {"name": "Bad", "components": [{"type": "Sprite", "image": "a", "nothing": 1}]}]})";
  objects += R"(, {"name": "Shown", "components": [{"type": "Sprite", "image": "e"}]})";
  std::ofstream(dir / "scenes" / "pools.json") << R"({"objects": [)" + objects + "]}";
  SceneManager& scenes = systems->Scenes();
  scenes.ScanCatalog();
  app->ReadyScenesBeforeShowing(true);
  ASSERT_TRUE(scenes.LoadSceneNow("menu"));
  app->RunFrame(0.02f);
  // The window's watch, looked over: what it is shown of each root, and when.
  std::map<const Object*, std::vector<std::string>> seen;
  int calls = 0;
  int begun = 0;
  scenes.SetBuildWatch([&](const std::vector<std::shared_ptr<Object>>& roots, std::size_t whole) {
    if (roots.empty()) {
      // A build begins: what was shown of the one before goes.
      ++begun;
      seen.clear();
      calls = 0;
      app->Renderer().PreviewIncoming(roots, whole);
      return;
    }
    ++calls;
    for (std::size_t i = 0; i < whole; ++i)
      seen.emplace(roots[i].get(), Shape(*roots[i]));
    app->Renderer().PreviewIncoming(roots, whole);
  });
  scenes.SetBackgroundPriority(LoadPriority::Low);
  // A build the watch is shown a part of fails in its last step; the next build is listed on its own.
  auto failed = scenes.LoadSceneAsync("broken");
  for (int frame = 0; frame < 20 && !failed->isDone; ++frame)
    app->RunFrame(0.02f);
  ASSERT_TRUE(failed->failed);
  EXPECT_FALSE(seen.empty());
  auto operation = scenes.LoadSceneAsync("pools");
  std::vector<float> progress;
  for (int frame = 0; frame < 20 && !operation->isDone; ++frame) {
    app->RunFrame(0.02f);
    progress.push_back(operation->progress);
  }
  ASSERT_TRUE(operation->isDone);
  EXPECT_EQ(begun, 2);
  EXPECT_EQ(calls, 2) << "a call after each step that does not finish the build";
  // Built in three steps (67 objects at 25 a frame) before the gate, as without the watch; the pools were
  // whole when shown and are what the scene has.
  ASSERT_GE(progress.size(), 3u);
  EXPECT_NEAR(progress[0], 0.45f * 25.0f / 67.0f, 1e-5f);
  EXPECT_NEAR(progress[1], 0.45f * 50.0f / 67.0f, 1e-5f);
  const Scene* pools = engine.FindScene("pools");
  ASSERT_NE(pools, nullptr);
  EXPECT_EQ(seen.size(), 4u) << "the camera and the first three pools, each before the next was begun";
  for (const auto& root : pools->Roots()) {
    const auto it = seen.find(root.get());
    if (it != seen.end()) EXPECT_EQ(it->second, Shape(*root)) << root->Name();
  }
  EXPECT_EQ(seen.count(pools->Roots().back().get()), 0u) << "the last root is whole only once the build is";
  // Nothing the scene names was missed: its frames decode nothing.
  for (const auto& root : pools->Roots()) {
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
      root->Child(i)->SetActive(true);
  }
  app->RunFrame(0.02f);
  EXPECT_EQ(app->Renderer().DecodedOnDemand(), 0u);
  EXPECT_TRUE(app->Renderer().TextureCount() >= 4u);
}

TEST_F(LoadingStepTest, WithoutTheGateASceneArrivesAtOnceAndItsFirstFrameDecodesWhatItNames) {
  // A screenshot run: no frame more than a headless run, so the level's first frame decodes its images.
  SceneManager& scenes = systems->Scenes();
  ASSERT_TRUE(scenes.LoadSceneNow("menu"));
  auto operation = scenes.LoadSceneAsync("level");
  app->RunFrame(0.02f);
  EXPECT_TRUE(operation->isDone);
  EXPECT_FLOAT_EQ(operation->progress, 1.0f);
  EXPECT_EQ(app->Renderer().TextureCount(), 4u);
  EXPECT_EQ(app->Renderer().DecodedOnDemand(), 0u);
}

TEST_F(LoadingStepTest, TheFirstSceneIsReadiedUnderTheBarWithoutRunningAGameFrame) {
  SdlRenderer& renderer = app->Renderer();
  renderer.SetDecodeBudget(0.0);
  ASSERT_TRUE(systems->Scenes().LoadSceneNow("level"));
  const auto frames = engine.GetTime().frameCount;
  std::vector<float> shown;
  while (app->LoadStep())
    shown.push_back(renderer.ScenesReadyFraction());
  shown.push_back(renderer.ScenesReadyFraction());
  // The first step takes the scene in (its labels), then one image a step.
  EXPECT_EQ(shown, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(engine.GetTime().frameCount, frames) << "game time stands still";
  // The bar's last frame: the loading colour around a gold bar filled to the end.
  std::string error;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> read(window->ReadOutput(&error), &SDL_FreeSurface);
  ASSERT_TRUE(read) << error;
  const auto at = [&](int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(read->pixels)[y * read->pitch / 4 + x], read->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
  };
  EXPECT_EQ(at(100, 100), 0x2b1d14);
  EXPECT_EQ(at(640 + 250, 586), 0xf5c842) << "filled near its right end";
  app->RunFrame(0.02f);
  EXPECT_EQ(renderer.DecodedOnDemand(), 0u);
  EXPECT_EQ(renderer.TextureCount(), 4u);
}

TEST_F(LoadingStepTest, ALargeSeeThroughBoxGivesTheFillsColoursOverTheFillsPixels) {
  ASSERT_TRUE(systems->Scenes().LoadSceneNow("plain"));
  // Off whole pixels on purpose; more than an eighth of the screen, so it is drawn as a copy when
  // see-through.
  auto canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto control = engine.CreateObject("Dimmer");
  control->AddComponent<UiRect>()->sizeDelta = {1000.5f, 600.5f};
  UiImage* dimmer = control->AddComponent<UiImage>();
  control->SetParent(canvas.get());
  engine.AddScene("panel", {canvas});
  const Color bg = engine.FindScene("plain")->Find("/Main Camera")->GetComponent<Camera>()->backgroundColor;
  const Color colour{0.1f, 0.05f, 0.9f, 1.0f};
  using Row = std::vector<std::array<int, 3>>;
  // The pixels of the middle row and the middle column.
  const auto draw = [&](float alpha) {
    dimmer->color = {colour.r, colour.g, colour.b, alpha};
    app->RunFrame(0.02f);
    std::string error;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> read(window->ReadOutput(&error),
                                                                  &SDL_FreeSurface);
    EXPECT_TRUE(read) << error;
    Row row;
    Row column;
    const auto at = [&](int x, int y) {
      Uint8 r, g, b;
      SDL_GetRGB(static_cast<const Uint32*>(read->pixels)[y * read->pitch / 4 + x], read->format, &r, &g, &b);
      return std::array<int, 3>{r, g, b};
    };
    for (int x = 0; x < 1280; ++x)
      row.push_back(at(x, 360));
    for (int y = 0; y < 720; ++y)
      column.push_back(at(640, y));
    return std::pair{row, column};
  };
  const auto [opaqueRow, opaqueColumn] = draw(1.0f);
  const auto [seeRow, seeColumn] = draw(0.69f);
  const std::array<int, 3> background{static_cast<int>(std::lround(bg.r * 255)),
                                      static_cast<int>(std::lround(bg.g * 255)),
                                      static_cast<int>(std::lround(bg.b * 255))};
  // Alpha 0.69 is 176 of 255; the fill blends (1 - a) under + a over.
  const float a = 176.0f / 255.0f;
  std::array<int, 3> blended{};
  for (int c = 0; c < 3; ++c) {
    const float over = c == 0 ? colour.r : c == 1 ? colour.g : colour.b;
    blended[c] =
        static_cast<int>(std::lround((1.0f - a) * static_cast<float>(background[c]) + a * over * 255.0f));
  }
  const auto check = [&](const Row& opaque, const Row& seeThrough, const char* line) {
    int covered = 0;
    for (std::size_t i = 0; i < opaque.size(); ++i) {
      const bool inBox = opaque[i] != background;
      covered += inBox;
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(seeThrough[i][c], inBox ? blended[c] : background[c], inBox ? 2 : 0) << line << " " << i;
      }
    }
    return covered;
  };
  EXPECT_EQ(check(opaqueRow, seeRow, "row"), 1000);
  EXPECT_EQ(check(opaqueColumn, seeColumn, "column"), 600);
}

TEST_F(LoadingStepTest,
       AHiddenDimmersTextureIsFilledInTheFramesAfterItsSceneArrivesAndRefilledForANewColour) {
  ASSERT_TRUE(systems->Scenes().LoadSceneNow("plain"));
  auto canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  // A closed panel's dimmer over the whole screen, and a small see-through box (filled, never copied).
  auto panel = engine.CreateObject("Dimmer");
  panel->AddComponent<UiRect>()->sizeDelta = {1280.0f, 720.0f};
  UiImage* dimmer = panel->AddComponent<UiImage>();
  dimmer->color = {0.1f, 0.05f, 0.9f, 176.0f / 255.0f};
  panel->SetParent(canvas.get());
  panel->SetActive(false);
  auto small = engine.CreateObject("Small");
  small->AddComponent<UiRect>()->sizeDelta = {100.0f, 100.0f};
  small->AddComponent<UiImage>()->color = {0.9f, 0.9f, 0.1f, 0.5f};
  small->SetParent(canvas.get());
  small->SetActive(false);
  engine.AddScene("panel", {canvas});
  SdlRenderer& renderer = app->Renderer();
  const std::size_t before = renderer.WashFills();
  app->RunFrame(0.02f);
  EXPECT_EQ(renderer.WashFills(), before) << "nothing in the frame the scene arrives";
  app->RunFrame(0.02f);
  app->RunFrame(0.02f);
  EXPECT_EQ(renderer.WashFills(), before + 1) << "the hidden dimmer's colour, not the small box's";

  const Color bg = engine.FindScene("plain")->Find("/Main Camera")->GetComponent<Camera>()->backgroundColor;
  // The middle pixel against the dimmer's colour blended over the background.
  const auto expectDimmed = [&](const Color& over, const char* what) {
    std::string error;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> read(window->ReadOutput(&error),
                                                                  &SDL_FreeSurface);
    ASSERT_TRUE(read) << error;
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(read->pixels)[360 * read->pitch / 4 + 640], read->format, &r, &g,
               &b);
    const float a = 176.0f / 255.0f;
    const auto mix = [&](float under, float top) { return (1.0f - a) * under * 255.0f + a * top * 255.0f; };
    EXPECT_NEAR(r, mix(bg.r, over.r), 2.0f) << what;
    EXPECT_NEAR(g, mix(bg.g, over.g), 2.0f) << what;
    EXPECT_NEAR(b, mix(bg.b, over.b), 2.0f) << what;
  };
  // The panel opens: its frame fills nothing and shows the dimmer's colour.
  panel->SetActive(true);
  app->RunFrame(0.02f);
  EXPECT_EQ(renderer.WashFills(), before + 1);
  expectDimmed(dimmer->color, "opened");
  // A new colour is never shown from the old texture.
  dimmer->color = {0.8f, 0.3f, 0.1f, 176.0f / 255.0f};
  app->RunFrame(0.02f);
  EXPECT_EQ(renderer.WashFills(), before + 2);
  expectDimmed(dimmer->color, "recoloured");
}

}  // namespace
}  // namespace lk::test
