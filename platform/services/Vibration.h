// Vibrates the phone once, as feedback. Platforms without a vibrator do something harmless instead.
#pragma once

namespace lk {

class Vibration {
 public:
  virtual ~Vibration() = default;
  virtual void Vibrate() = 0;
};

}  // namespace lk
