#include "game/misc/Light.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace lanekeep {

void Light::Describe(lk::TypeBuilder<Light>& /*type*/) {}

// The turn is applied in the light's own frame, after the rotation it already has.
void Light::Update() {
  const float degrees = kDegreesPerSecond * GetEngine().GetTime().deltaTime;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, -1.0f));
  lk::Transform& transform = GetTransform();
  transform.SetLocalRotation(transform.LocalRotation() * turn);
}

}  // namespace lanekeep
