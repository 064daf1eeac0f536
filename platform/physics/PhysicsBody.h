// A physics body: moves its object under gravity and its velocity, and collides with solid contact areas.
// The contact areas of the same object are its shape; a body with no area still falls. Physics writes the
// object's world x and y after every step; the object's rotation stays with the scripts (bodies do not spin).
#pragma once

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lk {

class PhysicsWorld;

class PhysicsBody : public Component {
 public:
  static void Describe(TypeBuilder<PhysicsBody>& t);

  PhysicsBody() = default;
  ~PhysicsBody() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // World units per second. Scripts may write it at any time: it takes effect at the next step, and every
  // step writes back what the body has after gravity and collisions.
  glm::vec2 velocity{0.0f, 0.0f};
  // Multiplies the world's gravity for this body (0: no gravity).
  float gravityScale = 1.0f;
  // A kinematic body moves by its velocity only: no gravity, and collisions do not push it.
  bool isKinematic = false;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace lk
