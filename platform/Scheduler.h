// Delayed and repeating calls of a component's method by name, on game time.
#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"

namespace lk {

class Component;
class Engine;
struct MethodInfo;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}

  // `period` of 0 calls once. `due` is in game time (seconds).
  void Schedule(Component& target, const MethodInfo& method, double due, double period);
  void Cancel(const Component& target, std::string_view method);
  void CancelAll(const Component& target);
  bool IsScheduled(const Component& target, std::string_view method) const;

  // Calls everything due by `now` that was scheduled before this call began: by due time, then by the order
  // of scheduling. A call scheduled while this runs waits for the next frame; a repeating call fires at most
  // once per frame.
  void Run(double now);
  std::size_t Pending() const { return calls_.size(); }

 private:
  struct Call {
    Ref<Component> target;
    const Component* owner = nullptr;
    const MethodInfo* method = nullptr;
    double due = 0.0;
    double period = 0.0;
  };
  struct Key {
    double due;
    std::uint64_t seq;
    bool operator>(const Key& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };

  void Push(Call call);
  void Erase(std::uint64_t seq);

  Engine& engine_;
  std::uint64_t nextSeq_ = 0;
  std::unordered_map<std::uint64_t, Call> calls_;
  std::unordered_map<const Component*, std::vector<std::uint64_t>> byOwner_;
  std::priority_queue<Key, std::vector<Key>, std::greater<Key>> queue_;
};

}  // namespace lk
