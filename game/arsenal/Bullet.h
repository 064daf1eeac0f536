// A pooled bullet of the turret's guns: appears at its gun's start point when activated, shows itself
// 0.04 s after it is fired, flies in a straight line to its destination marker, makes its gun's impact blast
// there and goes back to its gun's free list of the weapon controller when it is deactivated.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class Bullet : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Bullet>& type);

  // Placed at its gun's start point, fully transparent.
  void OnEnable() override;
  // Keeps the sprite's colour as the tint to apply.
  void Start() override;
  // The flight step: turn toward the destination, move, and make the impact on arrival.
  void Update() override;
  // Clears the flight and returns to the free list of its gun.
  void OnDisable() override;

  // Starts a flight to `position` (world units): moves the destination marker there; the bullet shows
  // itself 0.04 s later.
  void MoveBullet(glm::vec3 position);
  // Turns the bullet's x axis toward its destination marker.
  void SetAngle();
  // Makes the bullet visible (opaque white tint); reached by a delayed call.
  void SetSprite();

  // Flight speed in world units per second.
  float speed = 17.0f;
  // Where a shotgun, Uzi ("gun2") or M16 ("gun3") bullet starts.
  lk::Ref<lk::Object> PoShotGun;
  lk::Ref<lk::Object> PoUzi;
  lk::Ref<lk::Object> PoM16;
  // The bullet's own destination marker.
  lk::Ref<lk::Object> target;

 private:
  // Applies tmp to the sprite of this object, if it has one.
  void ApplyTint();
  // Shows the impact blast of this bullet's gun at `position`.
  void MakeImpact(glm::vec3 position);

  glm::vec4 tmp{1.0f, 1.0f, 1.0f, 1.0f};
  bool isone = false;
  bool startmove = false;
};

}  // namespace lanekeep
