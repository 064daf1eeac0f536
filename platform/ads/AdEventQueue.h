// Carries ad events to the main thread: posted from wherever the SDK works (its own threads for a real
// network), delivered in the order posted when the main thread asks, once per frame.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lk {

class AdEventQueue {
 public:
  // The thread that makes the queue is the main thread.
  AdEventQueue() : mainThread_(std::this_thread::get_id()) {}

  // Safe from any thread.
  void Post(std::function<void()> event);
  // Runs every event posted before this call, oldest first, on the main thread; events posted while they
  // run wait for the next delivery, so a handler that asks for more can never keep a frame from ending.
  // Returns how many ran; called from another thread it runs nothing and returns -1.
  int Deliver();
  bool Empty() const;
  void Clear();

 private:
  std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace lk
