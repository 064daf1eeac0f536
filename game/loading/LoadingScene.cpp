/*
 * Runs a scene change in two stages linked by the static sceneToLoad, which outlives the switch
 * between scenes. LoadScene stores the target there and opens the tips scene; Start, running in
 * that scene, resolves the name to a known scene and starts LoadRoutine. The routine polls the
 * load operation once per frame, moves the slider, waits, and then releases the held scene or
 * unloads the tips scene.
 */
#include "game/loading/LoadingScene.h"

#include <cmath>

#include "platform/AsyncOperation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

// Two progress values this close show the same on the slider.
bool Approximately(float a, float b) {
  return std::abs(a - b) < 1e-6f;
}

}  // namespace

std::string LoadingScene::sceneToLoad = LoadingScene::kStartTarget;

void LoadingScene::Describe(lk::TypeBuilder<LoadingScene>& type) {
  type.Field("loadingText", &LoadingScene::loadingText)
      .Field("waitOnLoadEnd", &LoadingScene::waitOnLoadEnd)
      .Field("fadeDuration", &LoadingScene::fadeDuration)
      .Field("loadSceneMode", &LoadingScene::loadSceneMode)
      .Field("loadThreadPriority", &LoadingScene::loadThreadPriority)
      .Field("currentScene", &LoadingScene::currentScene)
      .Field("IgSlider", &LoadingScene::IgSlider);
}

void LoadingScene::LoadScene(lk::Engine& engine, const std::string& levelName) {
  lk::SceneManager* scenes = engine.GetSceneManager();
  if (!scenes) return;
  scenes->SetBackgroundPriority(lk::LoadPriority::Low);
  // Must be set before the tips scene opens, because Start reads the target from here.
  sceneToLoad = levelName;
  scenes->LoadScene(kLoadingScene);
}

void LoadingScene::Start() {
  if (sceneToLoad.empty()) return;
  lk::SceneManager* scenes = GetEngine().GetSceneManager();
  if (!scenes) return;
  currentScene = scenes->ActiveSceneName();
  const std::string scene = Resolve(sceneToLoad);
  if (scene.empty()) return;
  // Read and parsed on a worker while the tips screen shows its first frame.
  scenes->ReadAhead(scene);
  StartRoutine(LoadRoutine(scene));
}

std::string LoadingScene::Resolve(const std::string& target) const {
  // Not null here: Start returns before calling Resolve when there is no scene manager.
  const lk::SceneManager* scenes = GetEngine().GetSceneManager();
  // Names are looked up among the known scenes, never opened as paths.
  if (scenes->IsKnownScene(target)) return target;
  if (target != kStartTarget) {
    GetEngine().GetLog().Warning("LoadingScene on " + GetObject().Path() + ": scene \"" + target +
                                 "\" is not a known scene; the menu opens instead");
  }
  if (scenes->IsKnownScene(kMenuScene)) return kMenuScene;
  GetEngine().GetLog().Warning("LoadingScene on " + GetObject().Path() + ": the menu scene \"" +
                               std::string(kMenuScene) + "\" is not a known scene either; nothing is loaded");
  // The empty name makes Start return before a read-ahead or a routine begins.
  return {};
}

lk::Routine LoadingScene::LoadRoutine(std::string scene) {
  if (lk::UiText* text = loadingText.Get()) {
    text->SetText(
        kTips[static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(kTips.size())))]);
  }
  co_await lk::NextFrame{};

  lk::SceneManager* scenes = GetEngine().GetSceneManager();
  scenes->SetBackgroundPriority(loadThreadPriority);
  const bool single = loadSceneMode == lk::LoadMode::Single;
  operation = scenes->LoadSceneAsync(scene, loadSceneMode);
  // A held load does not finish until it is released, so in this mode the loop below leaves at
  // kHeldProgress instead of waiting for isDone.
  if (single) operation->allowSceneActivation = false;

  float shown = 0.0f;
  while (true) {
    co_await lk::NextFrame{};
    // A load that cannot be done ends the routine: the tips screen stays, its loader's lines in the log.
    if (operation->failed) {
      GetEngine().GetLog().Warning("LoadingScene on " + GetObject().Path() + ": scene \"" + scene +
                                   "\" could not be loaded; the tips screen stays");
      operation.reset();
      co_return;
    }
    // The slider is written only when progress has moved: 0.3 reported over three frames sets it
    // once, and a first reading of 0 sets nothing.
    if (!Approximately(operation->progress, shown)) {
      shown = operation->progress;
      if (lk::UiSlider* slider = IgSlider.Get()) slider->SetValue(shown);
    }
    if (single ? operation->progress >= kHeldProgress : operation->isDone) break;
  }

  if (lk::UiText* text = loadingText.Get()) text->SetText("");
  co_await lk::WaitSeconds{waitOnLoadEnd};
  co_await lk::WaitSeconds{fadeDuration};
  if (single) {
    operation->allowSceneActivation = true;
  } else {
    // Start read currentScene before the additive load began, so it names the tips scene and not
    // the one just added.
    scenes->UnloadScene(currentScene);
  }
}

}  // namespace lanekeep
