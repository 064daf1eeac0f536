#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/camera/Screen.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/AppLifecycle.h"

namespace lk {

SdlApp::SdlApp(Engine& engine, SdlWindow& window, Screen& screen, Input& input, FileLayer& files,
               const SdlRenderer::Folders& folders)
    : engine_(engine),
      window_(window),
      screen_(screen),
      input_(input),
      renderer_(engine, window.Renderer(), files, folders),
      artFolder_(folders.art),
      fallbackArt_(folders.fallbackArt),
      hookToken_(std::make_shared<SdlApp*>(this)) {
  FitPlayField();
  drawHook_ = engine_.AddPhaseHook(Phase::Draw, [this] {
    if (!drawing_) return;
    renderer_.Draw();
    DrawRotateHint();
  });
  SDL_AddEventWatch(&SdlApp::WatchBackground, this);
}

SdlApp::~SdlApp() {
  ReadyScenesBeforeShowing(false);
  SDL_DelEventWatch(&SdlApp::WatchBackground, this);
  if (rotateHint_) SDL_DestroyTexture(rotateHint_);
}

int SdlApp::WatchBackground(void* self, SDL_Event* event) {
  auto* app = static_cast<SdlApp*>(self);
  if (event->type == SDL_APP_WILLENTERBACKGROUND) app->SavePendingSettings();
  // A window hidden while the app runs (a hidden browser tab, whose frames stop until it shows again) saves
  // at once too, and the game hears of it as the background before its next frame. SDL also hides the
  // window once while it sets up its renderer, before the app and this watch exist: that one never counts.
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
    app->SavePendingSettings();
    app->hidden_ = true;
  }
  return 0;
}

void SdlApp::SavePendingSettings() {
  if (Settings* settings = engine_.GetSettings()) settings->SaveIfPending();
}

void SdlApp::FitPlayField() {
  screen_.SetSize(window_.FitPlayField());
}

bool SdlApp::HandleEvents() {
  if (hidden_.exchange(false)) Report(AppEvent::Background);
  SDL_Event event;
  while (!closed_ && SDL_PollEvent(&event)) {
    if (input_.Handle(event, window_.PlayFieldSize())) continue;
    switch (event.type) {
      case SDL_QUIT:
        SavePendingSettings();
        closed_ = true;
        break;
      case SDL_KEYDOWN:
        OnKey(event);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // The watch has saved already, on the thread that sent it; the game pauses here, on this one.
        Report(AppEvent::Background);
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

void SdlApp::OnKey(const SDL_Event& event) {
  if (event.key.repeat != 0) return;
  const SDL_Keycode key = event.key.keysym.sym;
  if (key == SDLK_F11) window_.ToggleFullscreen();
  // Escape and the phone's Back ask the game to go back; they never close the window by themselves.
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) Report(AppEvent::Back);
}

void SdlApp::Report(AppEvent event) {
  // Leaving the game makes pending settings durable before anything else can happen to the app.
  if (event != AppEvent::Back) SavePendingSettings();
  if (AppLifecycle* lifecycle = engine_.GetService<AppLifecycle>()) lifecycle->Notify(event);
}

void SdlApp::OnWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      Report(AppEvent::FocusLost);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      FitPlayField();
      break;
    default:
      break;
  }
}

void SdlApp::DrawRotateHint() {
  const glm::ivec2 out = window_.OutputSize();
  if (out.y <= out.x) return;
  if (!rotateHintTried_) {
    rotateHintTried_ = true;
    std::filesystem::path file = artFolder_ / "rotate_hint.png";
    std::error_code ec;
    if (!fallbackArt_.empty() && !std::filesystem::exists(file, ec)) file = fallbackArt_ / "rotate_hint.png";
    rotateHint_ = IMG_LoadTexture(window_.Renderer(), file.string().c_str());
  }
  if (!rotateHint_) return;
  // Drawn in the window's own pixels, in the bar above the letterboxed field.
  SDL_Renderer* renderer = window_.Renderer();
  int logicalW = 0;
  int logicalH = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  SDL_RenderSetViewport(renderer, nullptr);
  int w = 0;
  int h = 0;
  SDL_QueryTexture(rotateHint_, nullptr, nullptr, &w, &h);
  const float field = static_cast<float>(out.x) * 9.0f / 16.0f;
  const float bar = (static_cast<float>(out.y) - field) / 2.0f;
  const float scale =
      std::min(0.9f * static_cast<float>(out.x) / static_cast<float>(w), 0.8f * bar / static_cast<float>(h));
  const SDL_FRect where{(static_cast<float>(out.x) - scale * static_cast<float>(w)) / 2.0f,
                        (bar - scale * static_cast<float>(h)) / 2.0f, scale * static_cast<float>(w),
                        scale * static_cast<float>(h)};
  SDL_RenderCopyF(renderer, rotateHint_, nullptr, &where);
  SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
}

void SdlApp::ShowLoading(float fraction) {
  renderer_.DrawLoading(fraction);
  Present();
}

bool SdlApp::LoadStep() {
  const bool more = renderer_.ReadyScenes();
  ShowLoading(renderer_.ScenesReadyFraction());
  return more;
}

void SdlApp::ReadyScenesBeforeShowing(bool on) {
  if (on == gated_) return;
  SceneManager* scenes = engine_.GetSceneManager();
  if (!scenes) return;
  gated_ = on;
  if (!on) {
    scenes->SetActivationGate(nullptr);
    scenes->SetBuildWatch(nullptr);
    return;
  }
  std::weak_ptr<SdlApp*> token = hookToken_;
  scenes->SetActivationGate([token](const std::vector<std::shared_ptr<Object>>& roots) {
    auto app = token.lock();
    return app ? (*app)->renderer_.ReadyIncoming(roots) : 1.0f;
  });
  scenes->SetBuildWatch([token](const std::vector<std::shared_ptr<Object>>& roots, std::size_t whole) {
    if (auto app = token.lock()) (*app)->renderer_.PreviewIncoming(roots, whole);
  });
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
