// Registration of the pickups: gifts, unlock icons, item pickups, dropped coins and hearts, fly texts and
// self-hiding effects.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterPickupTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
