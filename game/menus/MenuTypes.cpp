#include "game/menus/MenuTypes.h"

#include "game/menus/UIManaer.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterMenuTypes(lk::TypeRegistry& types) {
  types.Register<UIManaer>("UIManaer");
}

}  // namespace lanekeep
