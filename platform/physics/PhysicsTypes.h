// Registers the physics components under their data names: "ContactArea" and "PhysicsBody".
#pragma once

namespace lk {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace lk
