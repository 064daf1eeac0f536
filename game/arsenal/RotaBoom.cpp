/*
 * Turns its object a little each frame, in proportion to the frame time, so the speed does not
 * depend on the frame rate.
 */
#include "game/arsenal/RotaBoom.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace lanekeep {

void RotaBoom::Describe(lk::TypeBuilder<RotaBoom>&) {}

void RotaBoom::Update() {
  const float degrees = kDegreesPerSecond * GetEngine().GetTime().deltaTime;
  lk::Transform& transform = GetTransform();
  // The right-hand factor turns about the object's own axis; a 0.02 s frame adds 8 degrees.
  transform.SetLocalRotation(transform.LocalRotation() *
                             glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace lanekeep
