// The coin balloon: it drifts sideways on a sine wave until it passes its end point. A shotgun hit pays 10
// to the level's coin score once, hides the balloon and releases a coin that flies to the coin counter;
// the hidden balloon drifts on until it passes the end point.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Animator;
class Object;
}  // namespace lk

namespace lanekeep {

class FlyflowSin : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<FlyflowSin>& type);

  // Coins a hit pays into the level's score.
  static constexpr int kCoins = 10;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnContactEnter(lk::Object& other) override;

  // Sideways speed along its own right direction (units/s).
  float MoveSpeed = 5.0f;
  // Frequency of the sine (radians per second of game time).
  float frequency = 20.0f;
  // Amplitude of the sine (units).
  float magnitude = 0.5f;
  // Its own up direction, taken when it is activated.
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  // Its position without the sine offset.
  glm::vec3 pos{0.0f};
  // It is removed once its x passes this object's x.
  lk::Ref<lk::Object> Poend;
  // The animator of its second child (the bar), taken at start.
  lk::Ref<lk::Animator> animBar;
  // Already paid since it was last activated.
  bool iseam = false;
  // Coin objects released on a hit.
  std::vector<lk::Ref<lk::Object>> Sum;

 private:
  void SetSprites(bool enabled);
  void TakeAnimBar();
};

}  // namespace lanekeep
