/*
 * Drives coroutines on behalf of components. Start takes over the handle and runs the routine to
 * its first wait; Run later resumes those whose wait is over. Both go through Step, which records
 * when the routine may continue, and through Finish, which destroys the frame once it has ended,
 * failed or been stopped. Stopped entries stay in the list until the end of Run.
 */
#include "platform/RoutineRunner.h"

#include <algorithm>

#include "platform/Engine.h"

namespace lk {

RoutineRunner::~RoutineRunner() {
  for (auto& entry : entries_) {
    if (entry->handle) entry->handle.destroy();
  }
}

std::uint64_t RoutineRunner::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  // The coroutine is created suspended, so a refused routine is destroyed before any of its body
  // has run.
  if (!owner.GetObject().ActiveInHierarchy() || owner.GetObject().IsRemoved()) {
    engine_.GetLog().Warning(owner.GetObject().Path() + ": a routine cannot start on an inactive object");
    handle.destroy();
    return 0;
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = MakeRef(&owner);
  entry->rawOwner = &owner;
  entry->handle = handle;
  Entry& added = *entry;
  entries_.push_back(std::move(entry));
  const std::uint64_t id = added.id;
  if (engine_.Tracing())
    engine_.Trace("routine " + std::to_string(id) + " start on " + owner.GetObject().Path());
  // `added` stays valid: entries are owned through pointers, and removal happens only in Run.
  if (!Step(added)) Finish(added);
  return id;
}

bool RoutineRunner::Step(Entry& entry) {
  // Tells Stop and StopAll that this frame is executing and must not be destroyed under its own
  // feet; they only mark it, and the caller of Step finishes it.
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  auto& promise = entry.handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      engine_.GetLog().Error("routine " + std::to_string(entry.id) + " failed: " + e.what());
    } catch (...) {
      engine_.GetLog().Error("routine " + std::to_string(entry.id) + " failed");
    }
    return false;
  }
  if (entry.stopped || entry.handle.done()) return false;
  const Time& time = engine_.GetTime();
  entry.frame = time.frameCount;
  entry.due = time.time;
  // A wait of 0.5 seconds begun at time 2.0 is due at 2.5.
  if (auto* seconds = std::get_if<WaitSeconds>(&promise.wait)) entry.due = time.time + seconds->seconds;
  return true;
}

void RoutineRunner::Finish(Entry& entry) {
  entry.stopped = true;
  if (entry.handle) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

bool RoutineRunner::Ready(const Entry& entry, double now, std::uint64_t frame) const {
  // At most one step per frame: a routine stepped in frame 10 is not ready before frame 11, even
  // after WaitSeconds{0}.
  if (entry.stopped || frame <= entry.frame) return false;
  const RoutineWait& wait = entry.handle.promise().wait;
  if (std::holds_alternative<WaitSeconds>(wait)) return now >= entry.due;
  // A wait without an operation counts as finished, so it cannot block the routine forever.
  if (auto* load = std::get_if<WaitLoad>(&wait)) return !load->operation || load->operation->isDone;
  return true;
}

void RoutineRunner::Run(double now, std::uint64_t frame) {
  // Routines started during this pass wait for the next frame; they are after `count`.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Refers to the entry itself, not to its slot in the vector, so it survives a reallocation
    // when a step starts another routine.
    Entry& entry = *entries_[i];
    if (!Ready(entry, now, frame)) continue;
    Component* owner = entry.owner.Get();
    if (!owner || owner->GetObject().IsRemoved()) {
      Finish(entry);
      continue;
    }
    if (engine_.Tracing())
      engine_.Trace("routine " + std::to_string(entry.id) + " step on " + owner->GetObject().Path());
    if (!Step(entry)) Finish(entry);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->stopped; }),
                 entries_.end());
}

void RoutineRunner::Stop(std::uint64_t id) {
  for (auto& entry : entries_) {
    if (entry->id != id) continue;
    entry->stopped = true;
    // A routine that stops itself ends when it next suspends.
    if (!entry->running) Finish(*entry);
  }
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& entry : entries_) {
    // Comparing the stored address works even when the weak handle already reads null.
    if (entry->rawOwner != &owner || entry->stopped) continue;
    entry->stopped = true;
    if (!entry->running) Finish(*entry);
  }
}

std::size_t RoutineRunner::Running() const {
  // Stopped entries may still be waiting for removal, so the list's size would be too high.
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace lk
