// The work that systems outside the engine's core add to the phases of a frame: one list per phase, run in
// the order it was added.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/PhaseHook.h"

namespace lk {

// The phases of a frame that systems outside the core hook into, in frame order.
enum class Phase { Physics, Input, Animation, EndOfFrame, Draw };

class FrameHooks {
 public:
  FrameHooks();

  // A hook for the engine's whole life.
  void Add(Phase phase, std::function<void()> hook);
  // A hook for as long as the returned handle lives.
  [[nodiscard]] PhaseHook AddOwned(Phase phase, std::function<void()> hook);
  // Calls the phase's hooks that have not ended, in the order they were added; one added meanwhile is
  // called in this same run.
  void Run(Phase phase);

 private:
  struct Entry {
    std::function<void()> run;
    // Set for a hook that lasts as long as a handle; empty (and `owned` false) for one that lasts forever.
    std::weak_ptr<void> owner;
    bool owned = false;
    bool Ended() const { return owned && owner.expired(); }
  };
  // Deques, so that a hook added while its phase runs leaves the running hook where it is.
  std::vector<std::deque<Entry>> lists_;
  int running_ = 0;
};

}  // namespace lk
