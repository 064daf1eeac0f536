// The scenes in play and the scene coming in, for the renderer: which images they name, the loading steps
// that decode them before a scene shows (`ReadyIncoming`, `ReadyScenes`, the loading frame), and what a
// scene's arrival leaves to the frames after it (`Settle`).
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/sdl/SceneImages.h"
#include "platform/sdl/SdlRenderer.h"

namespace lk {

bool SdlRenderer::PrepareScenes() {
  std::vector<std::pair<const void*, std::string>> scenes;
  for (const auto& scene : engine_.Scenes())
    scenes.emplace_back(scene.get(), scene->Name());
  if (scenes == scenes_) return false;
  scenes_ = std::move(scenes);
  sceneImages_ = ImagesOfScenes(engine_, incomingRoots_, incoming_);
  std::unordered_set<std::string> keep(sceneImages_.begin(), sceneImages_.end());
  // A scene being readied keeps what was decoded for it; once it is in play it needs no keeping apart.
  const bool arrived = std::all_of(incoming_.begin(), incoming_.end(),
                                   [&](const std::string& name) { return keep.count(name) != 0; });
  if (arrived) {
    incoming_.clear();
    incomingRoots_.clear();
  }
  keep.insert(incoming_.begin(), incoming_.end());
  const std::size_t released = textures_.Released();
  textures_.KeepOnly(keep);
  // A texture let go may come back at the same address with other pixels: when any was, the stretched
  // copies go and the dimmed copies are made anew for the scenes now in play. A scene that names the images
  // of the one before (a level replayed) keeps them, so that the frames after it make none.
  if (textures_.Released() != released) {
    stretched_.Clear();
    for (DimmedBackdrop& dimmed : dimmed_) {
      dimmed.colour = SDL_Color{0, 0, 0, 0};
      dimmed.backdrop = nullptr;
      dimmed.bands = 0;
    }
  }
  textures_.Queue(sceneImages_);
  EnsureWash();
  scenesReady_ = std::all_of(sceneImages_.begin(), sceneImages_.end(),
                             [&](const std::string& name) { return textures_.Holds(name); });
  // The labels of the hidden panels and the dimmers' colours are readied after the scenes are taken in
  // (`Settle`), before any panel opens.
  settle_ = kSettleTexts | kSettleWashes;
  return true;
}

void SdlRenderer::Settle(bool all) {
  if ((settle_ & kSettleTexts) != 0) {
    settle_ &= ~kSettleTexts;
    ReadyTexts();
    if (!all) return;
  }
  // The dimmers' colours wait for the scenes' images (the dimmers' pictures among them).
  if ((settle_ & kSettleWashes) != 0 && scenesReady_) {
    settle_ &= ~kSettleWashes;
    ReadyWashes();
  }
}

void SdlRenderer::DecodeSome() {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double ticksPerMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  while (textures_.DecodeNext()) {
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMicro >= decodeBudget_) break;
  }
}

void SdlRenderer::PreviewIncoming(const std::vector<std::shared_ptr<Object>>& roots, std::size_t whole) {
  whole = std::min(whole, roots.size());
  // A new build, another one (or roots that changed): start over.
  bool same = !roots.empty() && preview_.Roots() <= whole;
  for (std::size_t i = 0; same && i < preview_.Roots(); ++i)
    same = preview_.Root(i) == roots[i].get();
  if (!same) preview_ = SceneImageList{};
  for (std::size_t i = preview_.Roots(); i < whole; ++i)
    preview_.Add(*roots[i]);
}

float SdlRenderer::ReadyIncoming(const std::vector<std::shared_ptr<Object>>& roots) {
  std::vector<const void*> build;
  for (const auto& root : roots)
    build.push_back(root.get());
  if (build != incomingRoots_) {
    // The roots looked at while the build went are not walked again: only the ones made since.
    PreviewIncoming(roots, roots.size());
    incoming_ = preview_.Names();
    preview_ = SceneImageList{};
    incomingRoots_ = std::move(build);
  }
  // Queued every time: a scene change meanwhile may have let some of them go again.
  textures_.Queue(incoming_);
  const auto waiting = [&] {
    return std::count_if(incoming_.begin(), incoming_.end(),
                         [&](const std::string& name) { return !textures_.Holds(name); });
  };
  if (waiting() > 0) DecodeSome();
  const auto left = waiting();
  if (left == 0 || incoming_.empty()) return 1.0f;
  return 1.0f - static_cast<float>(left) / static_cast<float>(incoming_.size());
}

bool SdlRenderer::ReadyScenes() {
  // The step that takes the scenes in renders their labels; the decoding starts with the next one.
  if (PrepareScenes()) {
    Settle(true);
    return !scenesReady_;
  }
  if (scenesReady_) return false;
  DecodeSome();
  scenesReady_ = std::all_of(sceneImages_.begin(), sceneImages_.end(),
                             [&](const std::string& name) { return textures_.Holds(name); });
  Settle(true);
  return !scenesReady_;
}

float SdlRenderer::ScenesReadyFraction() const {
  if (sceneImages_.empty()) return 1.0f;
  const auto held = std::count_if(sceneImages_.begin(), sceneImages_.end(),
                                  [&](const std::string& name) { return textures_.Holds(name); });
  return static_cast<float>(held) / static_cast<float>(sceneImages_.size());
}

void SdlRenderer::DrawLoading(float fraction) {
  screen_.valid = false;
  int w = 0;
  int h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  Clip(nullptr);
  Clear({0, 0, 0, 255});
  // The loading colours of the game's art: the dark outline brown, a bar trough and a gold fill.
  Fill({43, 29, 20, 255}, SDL_FRect{0.0f, 0.0f, fw, fh});
  const SDL_FRect trough{fw * 0.3f, fh * 0.8f, fw * 0.4f, std::max(4.0f, fh * 0.03f)};
  Fill({90, 61, 38, 255}, trough);
  const float inset = std::max(1.0f, trough.h * 0.2f);
  const float filled = std::clamp(fraction, 0.0f, 1.0f) * (trough.w - 2.0f * inset);
  if (filled > 0.0f)
    Fill({245, 200, 66, 255}, SDL_FRect{trough.x + inset, trough.y + inset, filled, trough.h - 2.0f * inset});
}

}  // namespace lk
