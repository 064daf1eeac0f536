/*
 * Enters UIManaer, its canvas event relay and UIStartGame in the type registry, under names spelt
 * exactly like the classes.
 */
#include "game/menus/MenuTypes.h"

#include "game/menus/LevelCanvasEvents.h"
#include "game/menus/UIManaer.h"
#include "game/menus/UIStartGame.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterMenuTypes(lk::TypeRegistry& types) {
  types.Register<UIManaer>("UIManaer");
  types.Register<LevelCanvasEvents>("LevelCanvasEvents");
  types.Register<UIStartGame>("UIStartGame");
}

}  // namespace lanekeep
