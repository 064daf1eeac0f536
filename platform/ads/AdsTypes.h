// Registers the component types of the simulated ad network with the engine's type registry.
#pragma once

namespace lk {

class TypeRegistry;

// "TestAdOverlay".
void RegisterAdsTypes(TypeRegistry& types);

}  // namespace lk
