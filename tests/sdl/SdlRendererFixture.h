// The renderer on SDL's offscreen driver at 1280x720 (or another window size): a camera over a grey
// background, helpers that add sprites, screen controls and world canvases, and the frame read back.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineSystems.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/ui/WorldCanvas.h"

namespace lk::test {

namespace fs = std::filesystem;

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// The camera's background, told apart from the black bars.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// A panel's dimmer and a see-through loader's, black at 176 and 242 of 255.
constexpr Color kPanelDimmer{0.0f, 0.0f, 0.0f, 176.0f / 255.0f};
constexpr Color kLoaderDimmer{0.0f, 0.0f, 0.0f, 242.0f / 255.0f};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
const Rgb kRedPx{255, 0, 0};
const Rgb kBluePx{0, 0, 255};
const Rgb kGreenPx{0, 255, 0};
const Rgb kGreyPx{128, 128, 128};
const Rgb kBlackPx{0, 0, 0};
const Rgb kWhitePx{255, 255, 255};

// A white square of 144 px (one world unit at the art's scale) saved as NAME.png, with its pivot.
inline void WriteSquare(const fs::path& dir, const std::string& name) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 144, 144, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(surface, (dir / (name + ".png")).string().c_str()), 0);
  SDL_FreeSurface(surface);
}

// A 144 x 72 picture saved as NAME.png: its left half red, its right half blue.
inline void WriteHalves(const fs::path& dir, const std::string& name) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 144, 72, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
  const SDL_Rect right{72, 0, 72, 72};
  SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(surface, (dir / (name + ".png")).string().c_str()), 0);
  SDL_FreeSurface(surface);
}

// A white square of 72 px saved as NAME.png: one world unit when made at half the art's scale.
inline void WriteSmallSquare(const fs::path& dir, const std::string& name) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 72, 72, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(surface, (dir / (name + ".png")).string().c_str()), 0);
  SDL_FreeSurface(surface);
}

// A 144 x 144 picture whose every pixel differs from its neighbours in colour and alpha, saved as NAME.png:
// drawn at another size, any change in which texels a screen pixel is made of shows.
inline void WritePattern(const fs::path& dir, const std::string& name) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 144, 144, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  for (int y = 0; y < 144; ++y) {
    for (int x = 0; x < 144; ++x) {
      const auto r = static_cast<Uint8>(x * 37 + y * 11);
      const auto g = static_cast<Uint8>(y * 53 + x * 5);
      const auto b = static_cast<Uint8>(x * y);
      const auto a = static_cast<Uint8>(64 + (x * 7 + y * 3) % 192);
      pixels[y * surface->pitch / 4 + x] = SDL_MapRGBA(surface->format, r, g, b, a);
    }
  }
  ASSERT_EQ(IMG_SavePNG(surface, (dir / (name + ".png")).string().c_str()), 0);
  SDL_FreeSurface(surface);
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetCapture(true);
    Open({1280, 720});
  }

  bool Logged(const std::string& part) const {
    for (const std::string& line : log.Captured()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  void Open(glm::ivec2 size) {
    art = fs::temp_directory_path() / ("lanekeep_sdl_test_" + std::to_string(::getpid()));
    fs::create_directories(art);
    WindowSettings settings;
    settings.size = size;
    settings.offscreen = true;
    std::string error;
    window = SdlWindow::Open(settings, &error);
    ASSERT_TRUE(window) << error;
    WriteSquare(art, "square");
    WriteSquare(art, "corner");
    WriteSmallSquare(art, "small");
    WriteSmallSquare(art, "badscale");
    WriteHalves(art, "halves");
    WritePattern(art, "pattern");
    std::ofstream(art / "art.json") << R"({"pixelsPerUnit": 144, "sprites": [
        {"name": "square", "width": 144, "height": 144, "pivot": [0.5, 0.5]},
        {"name": "corner", "width": 144, "height": 144, "pivot": [0, 0]},
        {"name": "small", "width": 72, "height": 72, "pivot": [0.5, 0.5], "pixelsPerUnit": 72},
        {"name": "badscale", "width": 72, "height": 72, "pivot": [0.5, 0.5], "pixelsPerUnit": -3},
        {"name": "halves", "width": 144, "height": 72, "pivot": [0.5, 0.5]},
        {"name": "pattern", "width": 144, "height": 144, "pivot": [0.5, 0.5]}]})";
    systems = std::make_unique<EngineSystems>(engine, files, art);
    app = std::make_unique<SdlApp>(engine, *window, systems->GetScreen(), systems->GetInput(), files,
                                   SdlRenderer::Folders{art, LANEKEEP_SDL_FONTS_DIR});
    auto camera = engine.CreateObject("Camera");
    camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Camera>()->backgroundColor = kGrey;
    roots.push_back(camera);
  }

  void TearDown() override {
    app.reset();
    systems.reset();
    window.reset();
    fs::remove_all(art);
  }

  std::shared_ptr<Object> AddSprite(const std::string& name, const Color& color, glm::vec3 at,
                                    const std::string& image = "square") {
    auto object = engine.CreateObject(name);
    object->GetTransform().SetLocalPosition(at);
    Sprite* sprite = object->AddComponent<Sprite>();
    sprite->image = image;
    sprite->color = color;
    roots.push_back(object);
    return object;
  }

  // A canvas with one control of `size` reference px centred on it.
  template <class G>
  G* AddControl(glm::vec2 size) {
    auto canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto control = engine.CreateObject("Control");
    control->AddComponent<UiRect>()->sizeDelta = size;
    G* graphic = control->AddComponent<G>();
    control->SetParent(canvas.get());
    roots.push_back(canvas);
    return graphic;
  }

  // A world canvas of `size` units on a new root at `at`; its own image is a plain rectangle of `color`.
  Object& AddWorldCanvas(glm::vec3 at, glm::vec2 size, const Color& color) {
    auto object = engine.CreateObject("Bar");
    object->GetTransform().SetLocalPosition(at);
    object->AddComponent<WorldCanvas>()->size = size;
    object->AddComponent<UiImage>()->color = color;
    roots.push_back(object);
    return *object;
  }

  // A control under `parent` that fills it (no UiRect), with a graphic of type G.
  template <class G>
  G* AddFilling(Object& parent) {
    auto control = engine.CreateObject("Filling");
    G* graphic = control->AddComponent<G>();
    control->SetParent(&parent);
    return graphic;
  }

  // A screen canvas of this sorting order with one control filling it, of `color` (a panel's dimmer).
  UiImage* AddScreenBox(int order, const Color& color) {
    auto canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = order;
    UiImage* box = AddFilling<UiImage>(*canvas);
    box->color = color;
    roots.push_back(canvas);
    return box;
  }

  // The calls of one more frame.
  std::vector<SdlRenderer::Call> RecordFrame() {
    std::vector<SdlRenderer::Call> calls;
    app->Renderer().Record(&calls);
    Redraw();
    app->Renderer().Record(nullptr);
    return calls;
  }

  // Loads the scene and draws one frame.
  void Draw() {
    engine.AddScene("drawn", roots);
    Redraw();
  }

  // Draws one more frame of the loaded scene.
  void Redraw() {
    app->RunFrame(0.02f);
    std::string error;
    SDL_Surface* read = window->ReadOutput(&error);
    ASSERT_NE(read, nullptr) << error;
    pixels.reset(read);
  }

  Rgb At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], pixels->format, &r, &g, &b);
    return {r, g, b};
  }

  Log log;
  NativeFileLayer files;
  Engine engine{log};
  fs::path art;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<EngineSystems> systems;
  std::unique_ptr<SdlApp> app;
  std::vector<std::shared_ptr<Object>> roots;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels{nullptr, &SDL_FreeSurface};
};

}  // namespace lk::test
