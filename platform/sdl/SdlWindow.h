// The game's window and its renderer: SDL set up with its image and font libraries, a resizable, high-DPI
// window with vsync, and the 16:9 play field letterboxed into whatever shape the window has (through SDL's
// logical size, which also maps the pointer's coordinates). With `offscreen` it draws with no display at
// all (SDL's offscreen video driver and the software renderer), for screenshots and tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace lk {

struct WindowSettings {
  // The window's size in screen points (pixels at a scale of 1).
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  bool offscreen = false;
  bool vsync = true;
  std::string title = "Lanekeep";
};

class SdlWindow {
 public:
  // The play field's width-to-height ratio.
  static constexpr float kPlayFieldAspect = 16.0f / 9.0f;

  // Starts SDL and opens the window; null with `error` set when that cannot be done (no display, ...).
  // One window at a time: SDL itself is set up and shut down with it.
  static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // The renderer's drawable size in pixels (larger than the window's size on a high-DPI screen).
  glm::ivec2 OutputSize() const;
  // Fits the play field into the output: the largest 16:9 box that fits becomes the logical size (bars
  // fill the rest). Returns that size in pixels: what the engine's Screen should be.
  glm::ivec2 FitPlayField();
  glm::ivec2 PlayFieldSize() const { return playField_; }
  void ToggleFullscreen();
  // What has been drawn since the last present, the whole output with its bars, in ARGB8888; null with
  // `error` set when it cannot be read. The caller frees it (SDL_FreeSurface).
  SDL_Surface* ReadOutput(std::string* error);
  // Writes ReadOutput as a PNG.
  bool SavePng(const std::filesystem::path& file, std::string* error);

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  glm::ivec2 playField_{0, 0};
};

// The 16:9 box that fits an output size (pixels, each side at least 1).
glm::ivec2 FitAspect(glm::ivec2 output, float aspect);

}  // namespace lk
