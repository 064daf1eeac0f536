// A coin or heart dropped by a dying enemy. It lives inside a pool entry that the drop roll activates: it
// hops up, falls, and after 5 s or on a tap flies to the coin counter, paying 10 coins (a heart heals the
// house instead), then goes back where it dropped and deactivates its pool entry.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
class PhysicsBody;
class Sprite;
}  // namespace lk

namespace lanekeep {

class CoinEmnemy : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<CoinEmnemy>& type);

  // Coins paid by a dropped coin.
  static constexpr int kCoins = 10;
  // Seconds before an untapped drop flies by itself.
  static constexpr float kLifeSeconds = 5.0f;
  // Flight speed to the coin target (units/s).
  static constexpr float kFlySpeed = 40.0f;
  // The hop when dropped: up and slightly left (units/s).
  static constexpr float kHopX = -0.5f;
  static constexpr float kHopY = 6.0f;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnPointerDown() override;

  // The body that hops and falls.
  lk::Ref<lk::PhysicsBody> rb;
  // Where it was when activated.
  glm::vec3 po{0.0f};
  // Flying to the coin target.
  bool isfly = false;
  // The coin target.
  lk::Ref<lk::Object> target;
  // Its picture.
  lk::Ref<lk::Sprite> sprite;
  // Seconds since activated.
  float timecount = 0.0f;

 private:
  void StartFly();
  void Collect();
};

}  // namespace lanekeep
