/*
 * Answers each vibration request with one line in the log.
 */
#include "platform/services/DesktopVibration.h"

#include "platform/Log.h"

namespace lk {

void DesktopVibration::Vibrate() {
  log_.Info("vibrate");
}

}  // namespace lk
