// Registers the item scripts: the in-level item stock and the flying carriers.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterItemTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
