#include "game/arsenal/ArsenalTypes.h"

#include "game/arsenal/Shot.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterArsenalTypes(lk::TypeRegistry& types) {
  types.Register<Shot>("Shot");
}

}  // namespace lanekeep
