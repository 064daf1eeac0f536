/*
 * Adds the three loading components to the type registry, each under a string equal to its class
 * name.
 */
#include "game/loading/LoadingTypes.h"

#include "game/loading/DontDestroy.h"
#include "game/loading/Loading.h"
#include "game/loading/LoadingScene.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterLoadingTypes(lk::TypeRegistry& types) {
  types.Register<Loading>("Loading");
  types.Register<LoadingScene>("LoadingScene");
  types.Register<DontDestroy>("DontDestroy");
}

}  // namespace lanekeep
