// Puts staged files in their place on a thread of its own: the syncs and the rename of a durable write,
// which wait for the disk, leave the thread that wrote the bytes. One file is in flight at a time, and
// handing over the next waits for the one before, so files land in the order they were handed over and
// at most one temporary file of this writer is ever waiting for its rename.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileLayer.h"

namespace lk {

class DurableWriter {
 public:
  struct Outcome {
    bool ok = false;
    // Why the file is not in place, when it is not.
    std::string error;
  };

  // `files` must outlive the writer; its CommitStaged runs on the writer's thread.
  explicit DurableWriter(FileLayer& files);
  // Puts the file in flight in place first.
  ~DurableWriter();
  DurableWriter(const DurableWriter&) = delete;
  DurableWriter& operator=(const DurableWriter&) = delete;

  // Waits until the file before is in place, then hands this one over and returns at once. The thread
  // starts with the first file.
  void Commit(StagedFile staged);
  // Waits until no file is in flight.
  void Wait();
  // True while a file is in flight.
  bool Busy();
  // The outcome of every commit finished since the last call, in the order they were handed over.
  std::vector<Outcome> TakeOutcomes();

 private:
  void Run();

  FileLayer& files_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<StagedFile> next_;
  bool busy_ = false;
  bool stopping_ = false;
  std::vector<Outcome> outcomes_;
  std::thread thread_;
};

}  // namespace lk
