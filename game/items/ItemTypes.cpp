/*
 * Registers seven component classes, each under a string equal to its class name.
 */
#include "game/items/ItemTypes.h"

#include "game/items/FlyCoin.h"
#include "game/items/FlyDrop.h"
#include "game/items/FlyUFO.h"
#include "game/items/FlyflowSin.h"
#include "game/items/ManagerItem.h"
#include "game/items/SetUFO.h"
#include "game/items/UfoSetShot.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterItemTypes(lk::TypeRegistry& types) {
  // The name is a separate string, so renaming a class leaves its registered name unchanged until
  // the string is edited too.
  types.Register<ManagerItem>("ManagerItem");
  types.Register<SetUFO>("SetUFO");
  types.Register<FlyUFO>("FlyUFO");
  types.Register<FlyCoin>("FlyCoin");
  types.Register<FlyflowSin>("FlyflowSin");
  types.Register<FlyDrop>("FlyDrop");
  types.Register<UfoSetShot>("UfoSetShot");
}

}  // namespace lanekeep
