// Registers every built-in component type of the engine (sprites, physics, animation, UI, camera, audio,
// ads) with a type registry, under the names scene files use.
#pragma once

namespace lk {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace lk
