// The pointer events a computer player (AutoPlayer, MenuAutoPlayer) has planned for later frames: each waits
// with the frame it is due in and is pushed into lk::Input at the end of that frame, for the next frame's
// input phase to apply as it applies a backend's.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/input/PointerEvent.h"

namespace lk {
class Input;
}  // namespace lk

namespace lanekeep {

class PointerSteps {
 public:
  explicit PointerSteps(lk::Input& input) : input_(input) {}

  // Pushes `event` at once when `afterFrames` is 0; otherwise at the end of frame `frame` + `afterFrames`.
  void Push(std::uint64_t frame, std::uint64_t afterFrames, const lk::PointerEvent& event);
  // Pushes every event due by the end of `frame`, in the order planned; true when any was pushed.
  bool PushDue(std::uint64_t frame);
  // Events still waiting for their frame.
  bool Empty() const { return steps_.empty(); }

 private:
  struct Step {
    std::uint64_t frame = 0;  // pushed at the end of this frame
    lk::PointerEvent event;
  };

  lk::Input& input_;
  std::deque<Step> steps_;
};

}  // namespace lanekeep
