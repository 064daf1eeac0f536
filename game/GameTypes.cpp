/*
 * Fills the type registry with the game's component classes by passing the same registry to one
 * registration function per area of the game. A new area needs its header and its call here before
 * scene files can name its classes.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/arsenal/ArsenalTypes.h"
#include "game/audio/GameAudioTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/items/ItemTypes.h"
#include "game/level/LevelTypes.h"
#include "game/loading/LoadingTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/misc/MiscTypes.h"
#include "game/pickups/PickupTypes.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterGameTypes(lk::TypeRegistry& types) {
  RegisterLevelTypes(types);
  RegisterEnemyTypes(types);
  RegisterArsenalTypes(types);
  RegisterItemTypes(types);
  RegisterMenuTypes(types);
  RegisterGameAudioTypes(types);
  RegisterPickupTypes(types);
  RegisterLoadingTypes(types);
  RegisterGameAdsTypes(types);
  RegisterMiscTypes(types);
}

}  // namespace lanekeep
