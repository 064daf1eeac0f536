// An enemy's hat, which spins away and falls once the enemy is hurt: thrown up and to the right by a physics
// body, spinning about z, and put away by an event of its own clip.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class Mu : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Mu>& type);

  // Spin rate while flying (degrees per second, about z), and the throw (world units per second).
  static constexpr float kSpinRate = -50.0f;
  static constexpr float kThrowX = 4.0f;
  static constexpr float kThrowY = 5.0f;

  void Update() override;

  // The hat has been knocked off: it spins and is thrown, falling under gravity.
  void SetMu();
  // Event of the hat's clip: deactivates the hat.
  void SetDis();

  bool rotate = false;  // the hat spins
};

}  // namespace lanekeep
