// One owner per data folder: the copy of the game that runs first holds an exclusive lock on
// DIR/lanekeep.lock for its whole life, and a second copy started on the same folder learns so at once.
// Two copies saving one settings.json would each write their own view over the other's and lose coins.
#pragma once

#include <filesystem>
#include <string>

namespace lk {

class DataFolderLock {
 public:
  enum class Result {
    // The lock is ours until this object goes.
    Owned,
    // Another process holds it; `Message()` names the folder and, when known, that process.
    HeldByAnother,
    // The folder or the lock file cannot be made (a read-only place); `Message()` says why. Saves will
    // fail there anyway and report it.
    Unavailable,
  };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Creates the folder when needed, then takes the lock without waiting. Once it is owned, no one else
  // writes here: the owner finishes or removes what earlier, killed saves left behind
  // (Settings::FinishInterruptedSave).
  Result Acquire(const std::filesystem::path& dir);
  const std::string& Message() const { return message_; }
  bool Owned() const { return fd_ >= 0; }

  static constexpr const char* kFileName = "lanekeep.lock";

 private:
  int fd_ = -1;
  std::string message_;
};

}  // namespace lk
