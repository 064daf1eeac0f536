// A floating number (coins or items collected): it rises from where it was shown and hides itself after
// 0.5 s, going back to the fly-text pool.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class FlyTextCoin : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<FlyTextCoin>& type);

  // Seconds it shows.
  static constexpr float kShowSeconds = 0.5f;
  // Rise along its own up direction (units/s).
  static constexpr float kRiseSpeed = 3.0f;

  void OnEnable() override;
  void Update() override;
  // Stops rising and hides (delayed call).
  void SetDis();

  // Rising.
  bool ismove = false;
};

}  // namespace lanekeep
