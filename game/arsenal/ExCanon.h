// The timer of a pooled muzzle flash or impact blast: 0.8 s after each activation it returns the effect to
// the weapon controller's free list named by its tag ("bum", "bum2", "bum3" blasts; "ex1", "ex2", "ex3"
// flashes) and deactivates it.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class ExCanon : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<ExCanon>& type);

  // How long an effect stays shown, in seconds.
  static constexpr float kShownSeconds = 0.8f;

  // Schedules SetEx after kShownSeconds.
  void OnEnable() override;
  // Returns the effect to its free list by tag, then deactivates it (whatever its tag).
  void SetEx();
};

}  // namespace lanekeep
