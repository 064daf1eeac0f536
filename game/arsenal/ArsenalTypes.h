// Registers the player-arsenal scripts: the weapon controller, guns and bullets, flashes and blasts, and the
// thrown items.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterArsenalTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
