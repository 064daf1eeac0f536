#include "platform/FrameHooks.h"

namespace lk {

FrameHooks::FrameHooks() : lists_(static_cast<std::size_t>(Phase::Draw) + 1) {}

void FrameHooks::Add(Phase phase, std::function<void()> hook) {
  lists_[static_cast<std::size_t>(phase)].push_back(Entry{std::move(hook), {}, false});
}

PhaseHook FrameHooks::AddOwned(Phase phase, std::function<void()> hook) {
  auto alive = std::make_shared<char>(0);
  lists_[static_cast<std::size_t>(phase)].push_back(Entry{std::move(hook), alive, true});
  return PhaseHook(std::move(alive));
}

void FrameHooks::Run(Phase phase) {
  auto& list = lists_[static_cast<std::size_t>(phase)];
  // Ended hooks are dropped only between runs, so that a run never loses its place in the list.
  if (running_ == 0) std::erase_if(list, [](const Entry& entry) { return entry.Ended(); });
  ++running_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{running_};
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i].Ended()) list[i].run();
}

}  // namespace lk
