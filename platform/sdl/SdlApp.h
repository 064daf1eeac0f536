// The window's frame loop, one frame at a time so that the caller drives it (a desktop loop, or a browser
// calling back once per frame): handle the window's events, run the engine's frame (whose draw phase
// draws the scene), show the picture. It keeps the engine's Screen at the play field's size, turns mouse
// and finger events into pointer events, toggles fullscreen on F11, and saves pending stored settings at
// once when the window closes, loses focus or the app goes to the background. Focus loss, minimising,
// going to the background and Escape (or Back) are reported to the engine's AppLifecycle service.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "platform/PhaseHook.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/AppLifecycle.h"

namespace lk {

class Engine;
class FileLayer;
class Input;
class Screen;
class SdlWindow;

class SdlApp {
 public:
  // Draws in the engine's draw phase from now on.
  SdlApp(Engine& engine, SdlWindow& window, Screen& screen, Input& input, FileLayer& files,
         const SdlRenderer::Folders& folders);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Handles the pending window events; false once the window was closed.
  bool HandleEvents();
  // Runs one engine frame of `realDelta` seconds; it draws the frame without showing it.
  void RunFrame(float realDelta);
  // Shows the frame drawn last.
  void Present();
  // All three in order; false (and no frame run) once the window was closed.
  bool Step(float realDelta);

  // Shows a loading frame (the bar at `fraction`) at once, before the game has drawn anything.
  void ShowLoading(float fraction);
  // One frame of the loading step of the scenes in play (loaded before the first frame): decodes their
  // images for a frame's budget and shows the loading bar; true while images wait. The game's frames do
  // not run meanwhile, so game time stands still.
  bool LoadStep();
  // From now on a scene loaded step by step is held back until its images are decoded, a frame's budget
  // at a time while the scene that starts it goes on (its loading bar fills on to the end): no frame of
  // the new scene then decodes anything. Off (the default) a new scene's first frame decodes them all,
  // which keeps a screenshot run frame for frame the same as a headless one.
  void ReadyScenesBeforeShowing(bool on);

  bool Closed() const { return closed_; }
  SdlRenderer& Renderer() { return renderer_; }
  // Whether the engine's draw phase draws (on by default). A run that keeps only its last picture, a
  // screenshot, turns it off for the frames before: drawing is all it would cost, the game runs the same.
  void SetDrawing(bool on) { drawing_ = on; }

 private:
  void OnWindowEvent(const SDL_Event& event);
  void OnKey(const SDL_Event& event);
  // Saves pending settings when the player leaves, then tells the game.
  void Report(AppEvent event);
  void SavePendingSettings();
  void FitPlayField();
  // A window standing upright shows the field as a thin band: a hint above it asks to turn the device.
  void DrawRotateHint();
  // Runs on the thread that sends it, at once: a phone may stop the app right after.
  static int WatchBackground(void* self, SDL_Event* event);

  Engine& engine_;
  SdlWindow& window_;
  Screen& screen_;
  SdlInput input_;
  SdlRenderer renderer_;
  std::filesystem::path artFolder_;
  std::filesystem::path fallbackArt_;
  SDL_Texture* rotateHint_ = nullptr;
  bool rotateHintTried_ = false;
  // The activation gate holds this weakly: the scene manager may keep its gate longer than the app lives.
  std::shared_ptr<SdlApp*> hookToken_;
  // Set by the event watch when the window was hidden while the app runs; the next HandleEvents reports it.
  std::atomic<bool> hidden_{false};
  bool closed_ = false;
  bool drawing_ = true;
  bool gated_ = false;
  // Declared last, so that the hook ends before anything it uses goes.
  PhaseHook drawHook_;
};

}  // namespace lk
