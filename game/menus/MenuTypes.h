// Registers the menu scripts: the menu scene with its level map and shop, the in-level buttons and overlays.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterMenuTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
