// Registers the advertising scripts: the ads manager.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterGameAdsTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
