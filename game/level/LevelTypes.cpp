/*
 * Registers each level component under a string equal to its class name; a new one needs its own
 * line here.
 */
#include "game/level/LevelTypes.h"

#include "game/level/HouseFeedback.h"
#include "game/level/ManagerHeath.h"
#include "game/level/ManagerScore.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterLevelTypes(lk::TypeRegistry& types) {
  types.Register<HouseFeedback>("HouseFeedback");
  types.Register<ManagerHeath>("ManagerHeath");
  types.Register<ManagerScore>("ManagerScore");
}

}  // namespace lanekeep
