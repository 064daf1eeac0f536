#include "platform/SceneReadAhead.h"

#include <atomic>
#include <system_error>
#include <utility>

#include "platform/FileLayer.h"
#include "platform/JsonText.h"

namespace lk {

namespace fs = std::filesystem;

struct SceneReadAhead::Job {
  fs::path file;
  // Set by the worker, under the mutex; the worker leaves the job alone once it is done.
  bool done = false;
  // Set when a build waits for this job (or the worker is to stop): the worker no longer pauses.
  std::atomic<bool> hurry{false};
  SceneDocument result;
  // The file's modified time, the same just before and just after the read; nothing when it was not known
  // or changed while the file was read, and then the document is not used.
  std::optional<fs::file_time_type> modified;
};

SceneDocument ReadSceneDocument(FileLayer& files, const fs::path& file, const JsonKeySeen& onKey) {
  SceneDocument read;
  std::string readError;
  const std::optional<std::string> text = files.ReadFile(file, read_limits::kDataFile, &readError);
  if (!text) {
    read.error = "cannot be read: " + readError;
    return read;
  }
  ParseJson(*text, read.document, read.error, onKey);
  return read;
}

SceneReadAhead::SceneReadAhead(FileLayer& files) : files_(files) {
  if (!kSceneReadAheadThread || !files_.ReadsFromAnyThread()) return;
  // Started here rather than at the first read-ahead: making a thread costs 0.1-0.2 ms, which belongs to
  // the start of the game, not to the frame a loading overlay shows itself. A system that cannot make one
  // leaves the builds reading their files themselves.
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
  }
}

SceneReadAhead::~SceneReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (working_) working_->hurry = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool SceneReadAhead::Start(const fs::path& file) {
  if (!thread_.joinable()) return false;
  std::shared_ptr<Job> dropped;
  {
    std::lock_guard lock(mutex_);
    if (held_ && held_->file == file) return true;
    dropped = std::move(held_);
    held_ = std::make_shared<Job>();
    held_->file = file;
    queue_.push_back(held_);
  }
  changed_.notify_all();
  // A dropped read-ahead that the worker has not begun is skipped; one in hand goes when it is done.
  return true;
}

std::shared_ptr<SceneReadAhead::Job> SceneReadAhead::Take(const fs::path& file) {
  std::shared_ptr<Job> job;
  {
    std::lock_guard lock(mutex_);
    job = std::move(held_);
  }
  if (job && job->file != file) job.reset();
  return job;
}

SceneDocument SceneReadAhead::Finish(std::shared_ptr<Job> job) {
  {
    std::unique_lock lock(mutex_);
    job->hurry = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return job->done; });
  }
  // Read when the worker had it; the build would read it now. The same modified time means the same file.
  const std::optional<fs::file_time_type> now = files_.ModifiedTime(job->file);
  if (!job->modified || !now || *now != *job->modified) return ReadSceneDocument(files_, job->file);
  ++used_;
  return std::move(job->result);
}

bool SceneReadAhead::Holding() const {
  std::lock_guard lock(mutex_);
  return held_ != nullptr;
}

int SceneReadAhead::FilesRead() const {
  std::lock_guard lock(mutex_);
  return read_;
}

void SceneReadAhead::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    std::shared_ptr<Job> job = queue_.front().lock();
    queue_.pop_front();
    // Dropped before the worker came to it.
    if (!job) continue;
    working_ = job.get();
    lock.unlock();
    // The game's thread may share its core with this one (a phone's busy cores, a pinned benchmark): the
    // work goes in slices with pauses between, so that no frame gets much of it, until a build waits.
    // A pause ends early when a build starts waiting.
    const auto pause = [&](std::chrono::microseconds length) {
      std::unique_lock paused(mutex_);
      changed_.wait_for(paused, length, [&job] { return job->hurry.load(); });
    };
    // Out of the frame that asked for the read-ahead first.
    pause(kReadAheadFirstPause);
    const std::optional<fs::file_time_type> before = files_.ModifiedTime(job->file);
    int keys = 0;
    SceneDocument result = ReadSceneDocument(files_, job->file, [&](int, const std::string&) {
      // The first pause comes between the read and the parse.
      if (keys++ % kReadAheadKeysPerSlice == 0) pause(kReadAheadPause);
    });
    const std::optional<fs::file_time_type> after = files_.ModifiedTime(job->file);
    lock.lock();
    working_ = nullptr;
    job->result = std::move(result);
    if (before && after && *before == *after) job->modified = before;
    job->done = true;
    ++read_;
    lock.unlock();
    changed_.notify_all();
    // A job dropped meanwhile goes here, its document freed off the game's thread.
    job.reset();
    lock.lock();
  }
  // Whatever was not read is finished empty-handed: a build holding it reads its file itself.
  for (const std::weak_ptr<Job>& waiting : queue_) {
    if (std::shared_ptr<Job> job = waiting.lock()) job->done = true;
  }
  queue_.clear();
}

}  // namespace lk
