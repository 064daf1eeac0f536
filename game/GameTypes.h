// Registers every component class of the game with the engine's type registry, under its data name.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterGameTypes(lk::TypeRegistry& types);
// The ranges the game's number fields hold to at load (called by RegisterGameTypes).
void RegisterGameFieldRanges();

}  // namespace lanekeep
