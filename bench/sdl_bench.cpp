// Frame time of the window backend against a plain SDL loop: 300 sprites at 1280x720 in the offscreen
// (software) renderer, drawn by the engine's renderer from a scene, and the same 300 textures drawn by a
// bare SDL_RenderCopyExF loop. The ratio is reported as the counter "vs_plain" of the engine case.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineSystems.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlWindow.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSprites = 300;
// 96 px images, a goblin's size.
constexpr int kImageSize = 96;
constexpr int kImages = 10;

struct Placed {
  float x, y;
};

// The same spots for both cases.
std::vector<Placed> Spots() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-8.0f, 8.0f);
  std::uniform_real_distribution<float> y(-4.5f, 4.5f);
  std::vector<Placed> spots;
  for (int i = 0; i < kSprites; ++i)
    spots.push_back({x(rng), y(rng)});
  return spots;
}

fs::path WriteArt() {
  const fs::path dir = fs::temp_directory_path() / ("lanekeep_sdl_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream manifest(dir / "art.json");
  manifest << R"({"pixelsPerUnit": 144, "sprites": [)";
  for (int i = 0; i < kImages; ++i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kImageSize, kImageSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40 * i, 200, 255 - 20 * i, 200));
    IMG_SavePNG(s, (dir / ("img" + std::to_string(i) + ".png")).string().c_str());
    SDL_FreeSurface(s);
    manifest << (i ? "," : "") << R"({"name": "img)" << i
             << R"(", "width": 96, "height": 96, "pivot": [0.5, 0.9]})";
  }
  manifest << "]}";
  return dir;
}

std::unique_ptr<lk::SdlWindow> OpenWindow() {
  lk::WindowSettings settings;
  settings.offscreen = true;
  std::string error;
  return lk::SdlWindow::Open(settings, &error);
}

// The plain loop's mean frame time (s), for the engine case's ratio.
double g_plainSeconds = 0.0;

double Seconds(Uint64 since) {
  return static_cast<double>(SDL_GetPerformanceCounter() - since) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void BM_PlainSdlLoop(benchmark::State& state) {
  auto window = OpenWindow();
  const fs::path art = WriteArt();
  std::vector<SDL_Texture*> textures;
  for (int i = 0; i < kImages; ++i)
    textures.push_back(
        IMG_LoadTexture(window->Renderer(), (art / ("img" + std::to_string(i) + ".png")).c_str()));
  const std::vector<Placed> spots = Spots();
  // 72 px per unit; the art's 144 px per unit halves every image.
  const float size = kImageSize * 0.5f;
  const Uint64 start = SDL_GetPerformanceCounter();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(window->Renderer(), 20, 20, 20, 255);
    SDL_RenderClear(window->Renderer());
    for (int i = 0; i < kSprites; ++i) {
      SDL_Texture* t = textures[i % kImages];
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      const SDL_FRect dst{640.0f + spots[i].x * 72.0f - size * 0.5f,
                          360.0f - spots[i].y * 72.0f - size * 0.9f, size, size};
      const SDL_FPoint centre{size * 0.5f, size * 0.9f};
      SDL_RenderCopyExF(window->Renderer(), t, nullptr, &dst, 0.0, &centre, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(window->Renderer());
  }
  for (SDL_Texture* t : textures)
    SDL_DestroyTexture(t);
  fs::remove_all(art);
  g_plainSeconds = Seconds(start) / static_cast<double>(state.iterations());
}

void BM_EngineRenderer(benchmark::State& state) {
  auto window = OpenWindow();
  const fs::path art = WriteArt();
  lk::Log log;
  lk::NativeFileLayer files;
  lk::Engine engine(log);
  {
    lk::EngineSystems systems(engine, files, art);
    lk::SdlApp app(engine, *window, systems.GetScreen(), systems.GetInput(), files,
                   lk::SdlRenderer::Folders{art, LANEKEEP_SDL_FONTS_DIR});
    std::vector<std::shared_ptr<lk::Object>> roots;
    auto camera = engine.CreateObject("Camera");
    camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<lk::Camera>();
    roots.push_back(camera);
    const std::vector<Placed> spots = Spots();
    for (int i = 0; i < kSprites; ++i) {
      auto object = engine.CreateObject("S" + std::to_string(i));
      // Depth by height, as lanes are: the engine sorts them every frame.
      object->GetTransform().SetLocalPosition({spots[i].x, spots[i].y, spots[i].y});
      object->AddComponent<lk::Sprite>()->image = "img" + std::to_string(i % kImages);
      roots.push_back(object);
    }
    engine.AddScene("bench", roots);
    const Uint64 start = SDL_GetPerformanceCounter();
    for (auto _ : state)
      app.Step(1.0f / 60.0f);
    const double seconds = Seconds(start) / static_cast<double>(state.iterations());
    if (g_plainSeconds > 0.0) state.counters["vs_plain"] = seconds / g_plainSeconds;
  }
  fs::remove_all(art);
}

}  // namespace

// Both cases in one run, the plain loop first; the ratio of their mean frame times is what to compare.
BENCHMARK(BM_PlainSdlLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EngineRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
