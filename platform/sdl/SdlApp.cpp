#include "platform/sdl/SdlApp.h"

#include <SDL.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Settings.h"
#include "platform/camera/Screen.h"
#include "platform/sdl/SdlWindow.h"

namespace lk {

SdlApp::SdlApp(Engine& engine, SdlWindow& window, Screen& screen, Input& input, FileLayer& files,
               const SdlRenderer::Folders& folders)
    : engine_(engine),
      window_(window),
      screen_(screen),
      input_(input),
      renderer_(engine, window.Renderer(), files, folders),
      hookToken_(std::make_shared<SdlApp*>(this)) {
  FitPlayField();
  std::weak_ptr<SdlApp*> token = hookToken_;
  engine_.AddHook(Phase::Draw, [token] {
    if (auto app = token.lock(); app && (*app)->drawing_) (*app)->renderer_.Draw();
  });
  SDL_AddEventWatch(&SdlApp::WatchBackground, this);
}

SdlApp::~SdlApp() {
  SDL_DelEventWatch(&SdlApp::WatchBackground, this);
}

bool SdlApp::GoesAway(const SDL_Event& event) {
  return event.type == SDL_APP_WILLENTERBACKGROUND ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIDDEN);
}

int SdlApp::WatchBackground(void* self, SDL_Event* event) {
  if (!GoesAway(*event)) return 0;
  auto* app = static_cast<SdlApp*>(self);
  app->SavePendingSettings();
  // The game itself hears of it on its own thread, before its next frame. Only what happens while the app
  // runs counts: SDL hides the window once while it sets up its renderer, before the app exists.
  app->sentAway_ = true;
  return 0;
}

void SdlApp::TellPaused() {
  // Collected first: a handler may add or remove objects.
  std::vector<Ref<Object>> objects;
  engine_.ForEachObject([&](Object& object) {
    if (!object.IsRemoved() && object.ActiveInHierarchy()) objects.push_back(MakeRef(&object));
  });
  for (const Ref<Object>& object : objects)
    if (object) object->SendMessage("OnApplicationPause", 1);
}

void SdlApp::SavePendingSettings() {
  if (Settings* settings = engine_.GetSettings()) settings->SaveIfPending();
}

void SdlApp::FitPlayField() {
  screen_.SetSize(window_.FitPlayField());
}

bool SdlApp::HandleEvents() {
  // Sent away (another app, a hidden browser tab): the game pauses before its next frame runs. The
  // settings were saved at once, by the event watch.
  if (sentAway_.exchange(false)) TellPaused();
  SDL_Event event;
  while (!closed_ && SDL_PollEvent(&event)) {
    if (input_.Handle(event, window_.PlayFieldSize())) continue;
    switch (event.type) {
      case SDL_QUIT:
        SavePendingSettings();
        closed_ = true;
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) window_.ToggleFullscreen();
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(event);
        break;
      default:
        break;
    }
  }
  return !closed_;
}

void SdlApp::OnWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      FitPlayField();
      break;
    default:
      break;
  }
}

void SdlApp::RunFrame(float realDelta) {
  engine_.Frame(realDelta);
}

void SdlApp::Present() {
  SDL_RenderPresent(window_.Renderer());
}

bool SdlApp::Step(float realDelta) {
  if (!HandleEvents()) return false;
  RunFrame(realDelta);
  Present();
  return true;
}

}  // namespace lk
