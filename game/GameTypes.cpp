#include "game/GameTypes.h"

#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterGameTypes(lk::TypeRegistry& /*types*/) {
  // The game's scripts join here as their subsystems are built.
}

}  // namespace lanekeep
