// A decorative light that turns slowly: 40 degrees per second of frame time, clockwise about the view axis.
// UI controls are drawn unrotated, so it goes on a world sprite (behind a title, say).
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class Light : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Light>& type);

  // Turn rate (degrees per second), about the axis (0, 0, -1).
  static constexpr float kDegreesPerSecond = 40.0f;

  void Update() override;
};

}  // namespace lanekeep
