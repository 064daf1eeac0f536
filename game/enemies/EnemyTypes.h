// Registers the enemy subsystem's component classes with the engine's type registry, under their data names.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterEnemyTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
