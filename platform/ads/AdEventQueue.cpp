/*
 * Hands events from the posting threads to the main thread through one locked list.
 */
#include "platform/ads/AdEventQueue.h"

namespace lk {

void AdEventQueue::Post(std::function<void()> event) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(event));
}

int AdEventQueue::Deliver() {
  if (std::this_thread::get_id() != mainThread_) return -1;
  std::vector<std::function<void()>> batch;
  {
    // The lock is held only for the swap, so an event that calls Post while running does not
    // deadlock.
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (const auto& event : batch)
    event();
  return static_cast<int>(batch.size());
}

bool AdEventQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

void AdEventQueue::Clear() {
  std::lock_guard lock(mutex_);
  pending_.clear();
}

}  // namespace lk
