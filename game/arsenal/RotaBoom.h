// Spins its object about its own z axis, for thrown items in flight.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class RotaBoom : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<RotaBoom>& type);

  // Turning speed in degrees per second.
  static constexpr float kDegreesPerSecond = 400.0f;

  void Update() override;
};

}  // namespace lanekeep
