// What a carrier releases when it is hit: an icon that flies from where it was released to the button of
// its kind (or to the coin counter) and hides itself there. The carrier has already credited the stock or
// the coins, so the flight only shows where they went and never pays anything itself.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class FlyDrop : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<FlyDrop>& type);

  void OnEnable() override;
  void Update() override;

  // Where it flies: a world object, or a control of the level canvas. Unset: the coin counter
  // (UIManaer.targetCoin).
  lk::Ref<lk::Object> target;
  // Flight speed toward the target (units/s).
  float speed = 8.0f;
  // Seconds it hangs where it was released before it flies, so the player sees what came out.
  float delay = 0.4f;
  // The amount shown as a fly text on arrival; 0 shows none.
  int flyText = 0;

 private:
  const lk::Object* Target() const;

  float waited_ = 0.0f;
};

}  // namespace lanekeep
