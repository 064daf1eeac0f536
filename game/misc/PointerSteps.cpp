/*
 * Keeps planned pointer events in a first-in, first-out queue whose front alone decides what is
 * due.
 */
#include "game/misc/PointerSteps.h"

#include "platform/input/Input.h"

namespace lanekeep {

void PointerSteps::Push(std::uint64_t frame, std::uint64_t afterFrames, const lk::PointerEvent& event) {
  if (afterFrames == 0) {
    input_.Push(event);
    return;
  }
  // Planned in frame 10 with 3 frames to wait, an event is due in 13; one due earlier but queued
  // behind it waits too.
  steps_.push_back({frame + afterFrames, event});
}

bool PointerSteps::PushDue(std::uint64_t frame) {
  bool pushed = false;
  while (!steps_.empty() && steps_.front().frame <= frame) {
    input_.Push(steps_.front().event);
    steps_.pop_front();
    pushed = true;
  }
  return pushed;
}

}  // namespace lanekeep
