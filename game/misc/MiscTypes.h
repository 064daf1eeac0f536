// Registers the diagnostic and decorative scripts: the frame-rate label and the rotating light.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterMiscTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
