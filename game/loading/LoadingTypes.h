// Registers the scene-loading scripts: the level loader, the tips screen and the object kept across loads.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterLoadingTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
