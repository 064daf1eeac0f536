/*
 * Passes the component's enable, disable and destroy events on to the PhysicsWorld, which does the
 * work and clears world_ in Forget, so that the destructor after OnDestroy does not forget twice.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace lk {

void PhysicsBody::Describe(TypeBuilder<PhysicsBody>& t) {
  t.Field("velocity", &PhysicsBody::velocity)
      .Field("gravityScale", &PhysicsBody::gravityScale)
      .Field("isKinematic", &PhysicsBody::isKinematic);
}

PhysicsBody::~PhysicsBody() {
  if (world_) world_->Forget(*this);
}

void PhysicsBody::OnEnable() {
  // May still be null if no world exists yet; a world made later adopts the live components.
  if (!world_) world_ = GetEngine().GetService<PhysicsWorld>();
  if (world_) world_->Activate(*this);
}

void PhysicsBody::OnDisable() {
  if (world_) world_->Deactivate(*this);
}

void PhysicsBody::OnDestroy() {
  if (world_) world_->Forget(*this);
}

}  // namespace lk
