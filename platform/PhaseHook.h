// A hook into one phase of the engine's frame that lasts as long as its owner: the owner keeps the handle
// as a member, and once the handle is gone (or ended) the hook is never called again.
#pragma once

#include <memory>

namespace lk {

class PhaseHook {
 public:
  // An empty handle: no hook (the state of a member before the owner registers its hook).
  PhaseHook() = default;
  PhaseHook(PhaseHook&&) noexcept = default;
  PhaseHook& operator=(PhaseHook&&) noexcept = default;
  PhaseHook(const PhaseHook&) = delete;
  PhaseHook& operator=(const PhaseHook&) = delete;
  ~PhaseHook() = default;

  // Stops the hook now; it is not called again, even later in a phase that is running.
  void End() { alive_.reset(); }
  bool Active() const { return static_cast<bool>(alive_); }

 private:
  friend class FrameHooks;
  explicit PhaseHook(std::shared_ptr<void> alive) : alive_(std::move(alive)) {}

  // The engine holds only a weak reference to this, so the handle may outlive the engine or go first.
  std::shared_ptr<void> alive_;
};

}  // namespace lk
