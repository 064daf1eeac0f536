/*
 * Keeps one instance through a static pointer that the first Awake claims and only its holder
 * clears, so a removed duplicate leaves it set.
 */
#include "game/loading/DontDestroy.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace lanekeep {

DontDestroy* DontDestroy::Instance = nullptr;

void DontDestroy::Describe(lk::TypeBuilder<DontDestroy>&) {}

void DontDestroy::Awake() {
  if (Instance && Instance != this) {
    GetObject().Remove();
    return;
  }
  Instance = this;
  GetEngine().KeepAcrossLoads(GetObject());
}

void DontDestroy::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace lanekeep
