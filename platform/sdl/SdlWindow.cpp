#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/common.hpp>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace lk {

glm::ivec2 FitAspect(glm::ivec2 output, float aspect) {
  output = glm::max(output, glm::ivec2(1));
  int width = output.x;
  int height = static_cast<int>(std::lround(static_cast<float>(width) / aspect));
  if (height > output.y) {
    height = output.y;
    width = static_cast<int>(std::lround(static_cast<float>(height) * aspect));
  }
  return {std::clamp(width, 1, output.x), std::clamp(height, 1, output.y)};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string* error) {
  // Our own SIGINT and SIGTERM handling ends runs in order; SDL must not take the signals over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (settings.offscreen) {
    // Before SDL_Init, which picks the video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
#if defined(__linux__) && !defined(__ANDROID__)
  // With neither an X nor a Wayland display there is nothing to show a window on; probing for one would
  // only print the display libraries' complaints. SDL_VIDEODRIVER still picks another driver by hand.
  if (!settings.offscreen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("SDL_VIDEODRIVER")) {
    *error = "no display to show a window on";
    return nullptr;
  }
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  // With no display SDL falls back to drivers that show nothing; a window nobody sees is no window, unless
  // SDL_VIDEODRIVER names that driver by hand (a window run measured on a machine with no display).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (!settings.offscreen && (driver == "offscreen" || driver == "dummy") && !(chosen && driver == chosen)) {
    *error = "no display to show a window on";
    return nullptr;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
  window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.size.x, settings.size.y, flags);
  if (!window->window_) {
    *error = SDL_GetError();
    return nullptr;
  }
  Uint32 rendererFlags = SDL_RENDERER_SOFTWARE;
  if (!settings.offscreen) {
    rendererFlags = SDL_RENDERER_ACCELERATED;
    if (settings.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  }
  // The software renderer draws into the window's own framebuffer. Left to itself SDL would back that
  // framebuffer with an accelerated renderer of its own, which on a machine without a GPU loads Mesa's
  // software GL (about 80 MB of resident memory for an offscreen screenshot) to copy the picture once.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window->renderer_ = SDL_CreateRenderer(window->window_, -1, rendererFlags);
  // Some machines have no accelerated renderer; the software one always works.
  if (!window->renderer_) window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!window->renderer_) {
    *error = SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window->FitPlayField();
  return window;
}

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

glm::ivec2 SdlWindow::OutputSize() const {
  int w = 1;
  int h = 1;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::FitPlayField() {
  playField_ = FitAspect(OutputSize(), kPlayFieldAspect);
  SDL_RenderSetLogicalSize(renderer_, playField_.x, playField_.y);
  return playField_;
}

void SdlWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SDL_Surface* SdlWindow::ReadOutput(std::string* error) {
  // With a logical size the renderer reads only the play field; the whole output is read with it unset.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetViewport(renderer_, nullptr);
  const glm::ivec2 size = OutputSize();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                      surface->pitch) != 0) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  if (!surface) *error = SDL_GetError();
  SDL_RenderSetLogicalSize(renderer_, playField_.x, playField_.y);
  return surface;
}

bool SdlWindow::SavePng(const std::filesystem::path& file, std::string* error) {
  SDL_Surface* surface = ReadOutput(error);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!ok) *error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace lk
