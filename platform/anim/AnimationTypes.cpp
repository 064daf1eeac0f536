/*
 * Adds the Animator class to a TypeRegistry under the name "Animator".
 */
#include "platform/anim/AnimationTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/anim/Animator.h"

namespace lk {

void RegisterAnimationTypes(TypeRegistry& types) {
  types.Register<Animator>("Animator");
}

}  // namespace lk
