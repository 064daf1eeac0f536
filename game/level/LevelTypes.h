// Registers the level-play scripts: the level controller and the house and wave-progress bars.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterLevelTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
