/*
 * Exposes two methods by name and forwards both to the static UIManaer instance, which is looked
 * up again on each call rather than kept here.
 */
#include "game/menus/LevelCanvasEvents.h"

#include "game/menus/UIManaer.h"

namespace lanekeep {

void LevelCanvasEvents::Describe(lk::TypeBuilder<LevelCanvasEvents>& type) {
  type.Method("SetStartCount", &LevelCanvasEvents::SetStartCount)
      .Method("SetNewCompleteLevel", &LevelCanvasEvents::SetNewCompleteLevel);
}

void LevelCanvasEvents::SetStartCount() {
  if (UIManaer::Instance) UIManaer::Instance->SetStartCount();
}

void LevelCanvasEvents::SetNewCompleteLevel() {
  if (UIManaer::Instance) UIManaer::Instance->SetNewCompleteLevel();
}

}  // namespace lanekeep
