/*
 * Passes one staged file at a time from the calling thread to a worker, with one mutex and one
 * condition variable for both directions. busy_ rises in Commit and falls only after CommitStaged
 * has returned and its outcome is stored, so whoever waits for it to fall can also read the
 * outcome.
 */
#include "platform/DurableWriter.h"

#include <utility>

namespace lk {

DurableWriter::DurableWriter(FileLayer& files) : files_(files) {}

DurableWriter::~DurableWriter() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    // Set only when nothing is in flight, so the worker finds next_ empty and returns.
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DurableWriter::Commit(StagedFile staged) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  next_ = std::move(staged);
  busy_ = true;
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  lock.unlock();
  changed_.notify_all();
}

void DurableWriter::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
}

bool DurableWriter::Busy() {
  std::lock_guard lock(mutex_);
  return busy_;
}

std::vector<DurableWriter::Outcome> DurableWriter::TakeOutcomes() {
  std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

void DurableWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || next_.has_value(); });
    // Ends the thread only when no file is waiting, even if stopping_ is set.
    if (!next_) return;
    StagedFile staged = std::move(*next_);
    next_.reset();
    // The disk is waited on without the lock, so that the game thread can ask whether the writer is busy.
    lock.unlock();
    Outcome outcome;
    outcome.ok = files_.CommitStaged(staged, &outcome.error);
    lock.lock();
    outcomes_.push_back(std::move(outcome));
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace lk
