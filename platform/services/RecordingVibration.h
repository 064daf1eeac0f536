// The vibration of tests and runs with no window: notes the game time of every vibration.
#pragma once

#include <vector>

#include "platform/services/Vibration.h"

namespace lk {

struct Time;

class RecordingVibration : public Vibration {
 public:
  explicit RecordingVibration(const Time& clock) : clock_(clock) {}

  void Vibrate() override;

  int Count() const { return static_cast<int>(times_.size()); }
  // Game time of each vibration (s), oldest first.
  const std::vector<double>& Times() const { return times_; }
  void Clear() { times_.clear(); }

 private:
  const Time& clock_;
  std::vector<double> times_;
};

}  // namespace lk
