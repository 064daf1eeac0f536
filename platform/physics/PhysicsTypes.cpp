/*
 * Binds each physics component class to its name in the registry, one Register call per type.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsBody.h"

namespace lk {

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Register<ContactArea>("ContactArea");
  types.Register<PhysicsBody>("PhysicsBody");
}

}  // namespace lk
