// Registers the player-arsenal scripts: the weapon controller.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterArsenalTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
