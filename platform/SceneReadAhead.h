// A scene file read and parsed ahead of its build. The game often knows which scene comes next well before
// it asks for the load (the loading overlay waits a second first); the scene manager is told, and a worker
// thread reads the file's bytes and parses them meanwhile, so that the build's first step only plans. The
// worker touches nothing but the file layer and the parsed document: no engine object, no log line.
//
// What the build sees never depends on timing: it takes the read-ahead's document only when it is for the
// same file, waits for the worker when it is not done yet, and reads the file itself, as it would have
// without a read-ahead, when the file's modified time has changed since or is not known. The error of a
// file that cannot be read or parsed is the same message in either case, and the build reports it in its
// first step, as before.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "platform/JsonText.h"

namespace lk {

class FileLayer;

// A browser build without threads reads nothing ahead: its builds read their files in their first step.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kSceneReadAheadThread = false;
#else
inline constexpr bool kSceneReadAheadThread = true;
#endif

// A scene file as a build's first step finds it: the parsed document, or the message of its error line
// ("cannot be read: ..." or the parse error).
struct SceneDocument {
  nlohmann::json document;
  std::string error;
};

// Reads and parses a scene file; what the build's first step does, and what the worker does ahead of it
// (`onKey` sees every key as it is parsed, and changes nothing).
SceneDocument ReadSceneDocument(FileLayer& files, const std::filesystem::path& file,
                                const JsonKeySeen& onKey = {});

// The worker waits a little before it reads, then parses the file in slices of this many keys (level 4's
// file has 2,000; a slice is 15-50 us at this host's speed) with a pause after each, so that a core it
// shares with the game's thread is taken from no frame for long. A build that waits for it ends the pauses.
inline constexpr std::chrono::microseconds kReadAheadFirstPause{2000};
inline constexpr int kReadAheadKeysPerSlice = 32;
inline constexpr std::chrono::microseconds kReadAheadPause{100};

class SceneReadAhead {
 public:
  // One file read ahead, handed from the manager to the build that takes it.
  struct Job;

  // `files` must outlive this; it is read from the worker only when its ReadsFromAnyThread() says so. The
  // worker starts here when it can read the layer (and the build has threads).
  explicit SceneReadAhead(FileLayer& files);
  // Lets the worker finish the file in hand, then joins it: no thread outlives this.
  ~SceneReadAhead();
  SceneReadAhead(const SceneReadAhead&) = delete;
  SceneReadAhead& operator=(const SceneReadAhead&) = delete;

  // Starts reading `file` ahead; an earlier read-ahead of another file is dropped, one of the same file is
  // kept. False (and nothing done) when there is no worker: the file layer cannot be read from another
  // thread, or the build has no threads.
  bool Start(const std::filesystem::path& file);
  // For a build of `file` beginning now: the read-ahead when it is for that file (maybe not done yet), else
  // null. Either way nothing is held here afterwards: a read-ahead of another scene is dropped.
  std::shared_ptr<Job> Take(const std::filesystem::path& file);
  // The document of a taken read-ahead, waited for; or, when the file may have changed since it was read
  // (its modified time differs or is not known), the file read again here. The same as
  // ReadSceneDocument(files, file) would give now.
  SceneDocument Finish(std::shared_ptr<Job> job);

  // Whether a read-ahead is held for the next build (tests).
  bool Holding() const;
  // Files the worker has read since the start, and builds that took a read-ahead's document (tests).
  int FilesRead() const;
  int DocumentsUsed() const { return used_; }

 private:
  void Run();

  FileLayer& files_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::weak_ptr<Job>> queue_;
  std::shared_ptr<Job> held_;
  // The job the worker is reading, told to hurry when the reader goes.
  Job* working_ = nullptr;
  bool stopping_ = false;
  int read_ = 0;
  int used_ = 0;
  std::thread thread_;
};

}  // namespace lk
