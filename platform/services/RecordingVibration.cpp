/*
 * Reads the referenced clock at each call, so it must outlive this object.
 */
#include "platform/services/RecordingVibration.h"

#include "platform/Time.h"

namespace lk {

void RecordingVibration::Vibrate() {
  times_.push_back(clock_.time);
}

}  // namespace lk
