#include "game/loading/Loading.h"

#include <algorithm>
#include <charconv>

#include "game/level/StoredKeys.h"
#include "game/menus/UIStartGame.h"
#include "platform/AsyncOperation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/ui/UiSlider.h"

namespace lanekeep {

namespace {

// A load reports this progress once the scene is built and only its activation is left.
constexpr float kBuiltProgress = 0.9f;

}  // namespace

std::string Loading::levelLoading;
int Loading::indexTypeLoad = Loading::kOpenLevel;

void Loading::Describe(lk::TypeBuilder<Loading>& type) {
  type.Field("Igslider", &Loading::Igslider).Field("progress", &Loading::progress);
  type.Method("LoadNewSence", &Loading::LoadNewSence)
      .Method("OpenLevel", &Loading::OpenLevel)
      .Method("OpenScence", &Loading::OpenScence);
}

void Loading::Start() {
  LoadNewSence();
}

void Loading::LoadNewSence() {
  if (indexTypeLoad == kOpenScene) {
    OpenScence();
  } else if (indexTypeLoad == kOpenLevel) {
    OpenLevel();
  }
}

void Loading::OpenLevel() {
  // Unset or not a whole number: there is no level to open.
  int level = 0;
  const char* first = levelLoading.data();
  const char* last = first + levelLoading.size();
  const auto [end, error] = std::from_chars(first, last, level);
  if (levelLoading.empty() || error != std::errc() || end != last) {
    if (!levelLoading.empty()) {
      GetEngine().GetLog().Warning("Loading on " + GetObject().Path() + ": levelLoading \"" + levelLoading +
                                   "\" is not a level number; nothing is loaded");
    }
    return;
  }
  const lk::Settings* settings = GetEngine().GetSettings();
  const int open = settings ? settings->Read(keys::kOpenLevel) : 0;
  // Every won level and the one after it are open; a level above that is still locked.
  if (static_cast<long long>(open) + 1 < level) return;
  levelLoading = UIStartGame::LevelScene(level);
  StartLoad(levelLoading);
}

void Loading::OpenScence() {
  StartLoad(levelLoading);
}

void Loading::StartLoad(const std::string& scene) {
  lk::SceneManager* scenes = GetEngine().GetSceneManager();
  if (!scenes) return;
  // The name is looked up among the known scenes, never opened as a path.
  if (!scenes->IsKnownScene(scene)) {
    GetEngine().GetLog().Warning("Loading on " + GetObject().Path() + ": scene \"" + scene +
                                 "\" is not a known scene; nothing is loaded");
    return;
  }
  // Read and parsed on a worker while the rest of this frame runs.
  scenes->ReadAhead(scene);
  StartRoutine(LoadRoutine(scene));
}

lk::Routine Loading::LoadRoutine(std::string scene) {
  lk::SceneManager* scenes = GetEngine().GetSceneManager();
  operation = scenes->LoadSceneAsync(scene);
  while (operation && !operation->isDone) {
    progress = std::clamp(operation->progress / kBuiltProgress, 0.0f, 1.0f);
    if (Igslider) Igslider->SetValue(progress);
    co_await lk::NextFrame{};
  }
  // Only a load that could not be done comes back here: a loaded scene replaces this one.
  if (operation && operation->failed) {
    GetEngine().GetLog().Warning("Loading on " + GetObject().Path() + ": scene \"" + scene +
                                 "\" could not be loaded; the scene stays as it is");
  }
  operation.reset();
}

}  // namespace lanekeep
