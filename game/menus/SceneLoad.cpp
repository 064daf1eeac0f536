#include "game/menus/SceneLoad.h"

#include <algorithm>

#include "platform/AsyncOperation.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/ui/UiImage.h"

// clang 14 cannot emit a coroutine that is a free function under -fsanitize=function together with the
// fuzzer's coverage ("Cannot represent a difference across sections"). That check only guards calls
// through function pointers, which this routine never gets, so it is left out here.
#if defined(__clang__)
#define LANEKEEP_NO_FUNCTION_SANITIZER __attribute__((no_sanitize("function")))
#else
#define LANEKEEP_NO_FUNCTION_SANITIZER
#endif

namespace lanekeep {

LANEKEEP_NO_FUNCTION_SANITIZER lk::Routine LoadBehindOverlay(lk::Component& owner, LoadingOverlay overlay,
                                                             std::string name, std::string failedLine) {
  // The scene's file is read and parsed on a worker during the wait, so that the load's first step only
  // plans it.
  if (lk::SceneManager* scenes = owner.GetEngine().GetSceneManager()) scenes->ReadAhead(name);
  for (const lk::Ref<lk::Object>& spot : overlay.spots) {
    if (lk::Object* effect = spot.Get(); effect && effect->ActiveSelf()) effect->Hide();
  }
  if (overlay.panel && !overlay.panel->ActiveSelf()) overlay.panel->Show();
  overlay.progress = 0.0f;
  if (overlay.bar) overlay.bar->SetFillAmount(overlay.progress);
  co_await lk::WaitSeconds{kLoaderDelay};
  lk::SceneManager* scenes = owner.GetEngine().GetSceneManager();
  overlay.operation = scenes ? scenes->LoadSceneAsync(name) : nullptr;
  while (overlay.operation && !overlay.operation->isDone) {
    overlay.progress = std::clamp(overlay.operation->progress / kSceneBuiltProgress, 0.0f, 1.0f);
    if (overlay.bar) overlay.bar->SetFillAmount(overlay.progress);
    co_await lk::NextFrame{};
  }
  if (!overlay.operation || overlay.operation->failed) {
    owner.GetEngine().GetLog().Warning(failedLine);
    if (overlay.panel && overlay.panel->ActiveSelf()) overlay.panel->Hide();
  }
  overlay.operation.reset();
  overlay.loading = false;
}

}  // namespace lanekeep
