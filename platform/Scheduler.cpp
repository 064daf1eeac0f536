/*
 * Keeps pending calls in a map by sequence number, with a heap ordering them by due time and an
 * index by owning component. Push fills all three, while cancelling clears only the map and the
 * index. A heap key without a map entry is therefore a cancelled call, which Run discards when it
 * surfaces.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Engine.h"

namespace lk {

void Scheduler::Schedule(Component& target, const MethodInfo& method, double due, double period) {
  Call call;
  call.target = MakeRef(&target);
  call.owner = &target;
  call.method = &method;
  call.due = due;
  call.period = period;
  Push(std::move(call));
}

void Scheduler::Push(Call call) {
  const std::uint64_t seq = nextSeq_++;
  queue_.push({call.due, seq});
  byOwner_[call.owner].push_back(seq);
  calls_.emplace(seq, std::move(call));
}

void Scheduler::Erase(std::uint64_t seq) {
  auto it = calls_.find(seq);
  if (it == calls_.end()) return;
  auto owner = byOwner_.find(it->second.owner);
  if (owner != byOwner_.end()) {
    auto& seqs = owner->second;
    seqs.erase(std::remove(seqs.begin(), seqs.end(), seq), seqs.end());
    if (seqs.empty()) byOwner_.erase(owner);
  }
  calls_.erase(it);
}

void Scheduler::Cancel(const Component& target, std::string_view method) {
  auto owner = byOwner_.find(&target);
  if (owner == byOwner_.end()) return;
  // Numbers are collected first because Erase edits the list being walked and may remove the
  // owner's entry.
  std::vector<std::uint64_t> doomed;
  for (std::uint64_t seq : owner->second) {
    if (calls_.at(seq).method->name == method) doomed.push_back(seq);
  }
  for (std::uint64_t seq : doomed)
    Erase(seq);
}

void Scheduler::CancelAll(const Component& target) {
  auto owner = byOwner_.find(&target);
  if (owner == byOwner_.end()) return;
  for (std::uint64_t seq : owner->second)
    calls_.erase(seq);
  byOwner_.erase(owner);
}

bool Scheduler::IsScheduled(const Component& target, std::string_view method) const {
  auto owner = byOwner_.find(&target);
  if (owner == byOwner_.end()) return false;
  for (std::uint64_t seq : owner->second) {
    if (calls_.at(seq).method->name == method) return true;
  }
  return false;
}

void Scheduler::Run(double now) {
  // Calls pushed during this run get numbers from here up and go to `later`, so a method that
  // reschedules itself without delay cannot keep the loop going.
  const std::uint64_t limit = nextSeq_;
  std::vector<Key> later;
  while (!queue_.empty() && queue_.top().due <= now) {
    const Key key = queue_.top();
    queue_.pop();
    auto it = calls_.find(key.seq);
    if (it == calls_.end()) continue;  // cancelled
    if (key.seq >= limit) {
      later.push_back(key);
      continue;
    }
    Call call = it->second;
    Erase(key.seq);
    Component* target = call.target.Get();
    if (!target || target->GetObject().IsRemoved()) continue;
    // The repeat is queued before the method runs, so the method can cancel it. Its due time
    // counts from the old one, not from `now`: due 1.0, period 0.5 and now 2.2 give 1.5, which
    // fires on the next Run.
    if (call.period > 0.0) {
      Call next = call;
      next.due += call.period;
      Push(std::move(next));
    }
    if (engine_.Tracing()) {
      engine_.Trace("call " + target->Type().name + "." + call.method->name + " on " +
                    target->GetObject().Path());
    }
    // Calls by name carry no argument: a method that takes one gets its type's zero.
    MethodArg arg;
    std::string error;
    ConvertArg(MethodArg{}, call.method->arg, arg, error);
    call.method->call(*target, arg);
  }
  for (const Key& key : later)
    queue_.push(key);
}

}  // namespace lk
