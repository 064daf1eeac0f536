#include "platform/ads/AdEventQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace lk::test {
namespace {

TEST(AdEventQueueTest, EventsPostedOnAnyThreadRunOnTheMainThreadInOrder) {
  AdEventQueue queue;
  std::vector<std::string> ran;
  std::vector<std::thread::id> threads;
  std::thread worker([&] {
    for (const char* name : {"loaded", "opening", "closed"})
      queue.Post([&, name] {
        ran.push_back(name);
        threads.push_back(std::this_thread::get_id());
      });
    // Delivery belongs to the main thread: a worker runs nothing.
    EXPECT_EQ(queue.Deliver(), -1);
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.Deliver(), 3);
  EXPECT_EQ(ran, (std::vector<std::string>{"loaded", "opening", "closed"}));
  for (const auto& id : threads)
    EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(AdEventQueueTest, EventsPostedWhileDeliveringWaitForTheNextDelivery) {
  AdEventQueue queue;
  int runs = 0;
  // A handler that asks again at once, as a retry after a failed load does.
  std::function<void()> again = [&] {
    ++runs;
    queue.Post(again);
  };
  queue.Post(again);
  EXPECT_EQ(queue.Deliver(), 1);
  EXPECT_EQ(queue.Deliver(), 1);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(queue.Empty());
}

}  // namespace
}  // namespace lk::test
