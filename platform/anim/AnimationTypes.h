// Registers the animation components with the engine's type registry, under their data names.
#pragma once

namespace lk {

class TypeRegistry;

// "Animator": the animation controller component.
void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace lk
