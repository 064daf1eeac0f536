// Vibration on a desktop, which has no vibrator: a line in the platform log, so a player testing on a
// computer still sees that the game asked for it.
#pragma once

#include "platform/services/Vibration.h"

namespace lk {

class Log;

class DesktopVibration : public Vibration {
 public:
  explicit DesktopVibration(Log& log) : log_(log) {}

  void Vibrate() override;

 private:
  Log& log_;
};

}  // namespace lk
