/*
 * Takes an exclusive flock on a file in the data folder and keeps the descriptor open while the
 * object lives. The lock goes with the open descriptor, not with the file's existence, so a file
 * left by an ended process blocks nobody. The process id inside only serves the message of a
 * second copy.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace lk {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// The process id the owner wrote into the lock file, or "" when there is none to read.
std::string OwnerOf(int fd) {
  char buffer[32] = {};
  const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (got <= 0) return {};
  std::string text(buffer, static_cast<std::size_t>(got));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  // Anything but digits counts as no owner, so foreign content stays out of the message.
  for (char c : text) {
    if (c < '0' || c > '9') return {};
  }
  return text;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  // Closing the descriptor drops the lock; the file stays, so the next copy need not create it.
  if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::Result DataFolderLock::Acquire(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    message_ = dir.string() + ": cannot create the data folder: " + ec.message();
    return Result::Unavailable;
  }
  const fs::path file = dir / kFileName;
  // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and the lock
  // with it.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    message_ = file.string() + ": cannot open the lock file: " + ErrorText(errno);
    return Result::Unavailable;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved now, because reading the owner or closing may overwrite errno.
    const int err = errno;
    if (err == EWOULDBLOCK) {
      const std::string owner = OwnerOf(fd);
      message_ = "the data folder " + dir.string() + " is in use by another copy of the game" +
                 (owner.empty() ? "" : " (process " + owner + ")");
      ::close(fd);
      return Result::HeldByAnother;
    }
    message_ = file.string() + ": cannot lock the data folder: " + ErrorText(err);
    ::close(fd);
    return Result::Unavailable;
  }
  fd_ = fd;
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first: 87 written over 1234 would leave a stray 4 on a second line, which OwnerOf
  // rejects. If this fails, the lock is still owned.
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
  message_.clear();
  return Result::Owned;
}

}  // namespace lk
