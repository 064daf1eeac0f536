/*
 * Reads, replaces, lists and removes files, with simple fallbacks for any backend and a POSIX
 * version that does the work on disk. A native write passes through two steps that share a
 * StagedFile: the bytes go to a temporary file beside the target, then that file is synced, closed
 * and renamed over the target, and the folder is synced. Staging must come before committing, and
 * a staged file that is not wanted has to be discarded to remove its temporary file. Failures come
 * back as false or an empty optional, with the reason in an error string that may be null.
 */
#include "platform/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include "platform/web/WebPlatform.h"
#endif

namespace lk {

namespace fs = std::filesystem;

namespace {

// The error number is passed in by value, so a caller can save errno before any cleanup call
// changes it.
std::string Describe(const fs::path& path, std::string_view what, int err) {
  return path.string() + ": " + std::string(what) + ": " +
         std::error_code(err, std::generic_category()).message();
}

std::string Reason(std::string_view what, int err) {
  return std::string(what) + ": " + std::error_code(err, std::generic_category()).message();
}

// Returns false so that a caller can set the message and leave in one statement; a null `error`
// drops the text.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice, and by then the number could belong to another
  // file.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now and reports the result: a delayed write error may only show up here.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than asked: if 4096 of 10000 go out, the loop carries on with
    // the remaining 5904.
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

fs::path FolderOf(const fs::path& path) {
  const fs::path parent = path.parent_path();
  // A bare name such as "save.json" has an empty parent, which cannot be opened; it stands for the
  // current folder.
  return parent.empty() ? fs::path(".") : parent;
}

// Makes a rename in the folder durable. File systems that cannot sync a folder say so with EINVAL;
// there the rename is as durable as it gets.
bool SyncFolder(const fs::path& dir, std::string* error) {
  FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return Fail(error, Describe(dir, "cannot open the folder to sync it", errno));
  if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
    return Fail(error, Describe(dir, "cannot sync the folder", errno));
  }
#ifdef __EMSCRIPTEN__
  // In a browser the folder lives in memory; its durable copy is the page's IndexedDB store.
  web::PersistFolder(dir);
#endif
  return true;
}

// What a file that is not a regular one is, for messages.
std::string KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISDIR(mode)) return "a folder";
  return "not a regular file";
}

std::string TooLarge(std::size_t maxBytes) {
  // Whole multiples read as MiB: 16777216 gives "16 MiB", while 1500 gives "1500 bytes".
  const std::string limit = maxBytes % read_limits::kMiB == 0
                                ? std::to_string(maxBytes / read_limits::kMiB) + " MiB"
                                : std::to_string(maxBytes) + " bytes";
  return "is larger than the " + limit + " allowed for this kind of file";
}

// "<name>.tmp-PID-N": unique to this process and this write, so two writers never share a temporary file.
fs::path TempNameFor(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  fs::path temp = path;
  // Appended to the full path, so the temporary file shares the target's folder, as a rename
  // cannot cross file systems. The first write by process 4242 to "a.json" uses
  // "a.json.tmp-4242-1".
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  return temp;
}

bool ExtensionMatches(const fs::path& file, std::string_view extension) {
  if (extension.empty()) return true;
  // "json" and ".json" both become ".json". The comparison is case-sensitive and sees the last
  // extension alone, so "a.json.tmp-4242-1" does not match.
  const std::string wanted = extension.front() == '.' ? std::string(extension) : "." + std::string(extension);
  return file.extension().string() == wanted;
}

}  // namespace

std::optional<std::string> FileLayer::ReadFile(const fs::path& path, std::size_t maxBytes,
                                               std::string* error) {
  // Relies on the layer's own one-argument ReadFile, so the size is known only once the content is
  // in memory, and the cause of a failed read is not.
  std::optional<std::string> content = ReadFile(path);
  if (!content) {
    Fail(error, "missing or unreadable");
  } else if (content->size() > maxBytes) {
    Fail(error, TooLarge(maxBytes));
    content.reset();
  }
  return content;
}

StagedFile::~StagedFile() {
  // Closes the descriptor but leaves the temporary file on disk; removing it is the job of
  // DiscardStaged.
  if (fd >= 0) ::close(fd);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target(std::move(other.target)),
      temp(std::move(other.temp)),
      fd(other.fd),
      data(std::move(other.data)) {
  // The source gives up both the descriptor and the temporary name, so destroying or discarding it
  // cannot touch the file that now belongs here.
  other.fd = -1;
  other.temp.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this == &other) return *this;
  // The descriptor held until now would leak once overwritten. Its temporary file is not unlinked
  // here.
  if (fd >= 0) ::close(fd);
  target = std::move(other.target);
  temp = std::move(other.temp);
  fd = other.fd;
  data = std::move(other.data);
  other.fd = -1;
  other.temp.clear();
  return *this;
}

bool FileLayer::StageFile(const fs::path& path, std::string_view data, StagedFile& staged,
                          std::string* /*error*/) {
  staged = StagedFile();
  staged.target = path;
  // Copied, because the caller's buffer may be gone by the time of the commit.
  staged.data = std::string(data);
  return true;
}

bool FileLayer::CommitStaged(StagedFile& staged, std::string* error) {
  // The fallback commit leans on WriteFileAtomic, whereas NativeFileLayer builds WriteFileAtomic
  // from the two halves. A layer that took both forms would call itself without end.
  return WriteFileAtomic(staged.target, staged.data, error);
}

void FileLayer::DiscardStaged(StagedFile& staged) {
  staged.data.clear();
}

bool FileLayer::Remove(const fs::path& path, std::string* error) {
  return Fail(error, path.string() + ": this file layer cannot remove files");
}

std::optional<fs::file_time_type> FileLayer::ModifiedTime(const fs::path& /*path*/) {
  return std::nullopt;
}

std::optional<std::string> NativeFileLayer::ReadFile(const fs::path& path) {
  // The reverse of the base class: here the limited read does the work and this one forwards to
  // it.
  return ReadFile(path, read_limits::kAsset, nullptr);
}

std::optional<std::string> NativeFileLayer::ReadFile(const fs::path& path, std::size_t maxBytes,
                                                     std::string* error) {
  // O_NONBLOCK: opening a FIFO with no writer would wait for one; the check below refuses it anyway.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.Valid()) {
    Fail(error, std::error_code(errno, std::generic_category()).message());
    return std::nullopt;
  }
  struct stat info {};
  // Asks the open descriptor rather than the path, so the checks apply to the very file that is
  // read, even if the path is replaced meanwhile.
  if (::fstat(fd.Get(), &info) != 0) {
    Fail(error, Reason("reading failed", errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    Fail(error, "is " + KindOf(info.st_mode) + ", not a regular file");
    return std::nullopt;
  }
  // Refuses a large file before reading any of it. The reported size is not the last word, since
  // files under /proc, for example, can report 0, so the loop counts again.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    Fail(error, TooLarge(maxBytes));
    return std::nullopt;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    // Zero bytes means end of file, the one successful way out; an empty file gives an empty
    // string, not an empty optional.
    if (got == 0) return content;
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(error, Reason("reading failed", errno));
      return std::nullopt;
    }
    // The file may grow while it is read.
    if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
      Fail(error, TooLarge(maxBytes));
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

bool NativeFileLayer::Exists(const fs::path& path) {
  std::error_code ec;
  // With an error code given, a failed lookup yields false instead of throwing. Links are
  // followed, so a dangling one counts as missing.
  return fs::exists(path, ec);
}

bool NativeFileLayer::WriteFileAtomic(const fs::path& path, std::string_view data, std::string* error) {
  StagedFile staged;
  return StageFile(path, data, staged, error) && CommitStaged(staged, error);
}

bool NativeFileLayer::StageFile(const fs::path& path, std::string_view data, StagedFile& staged,
                                std::string* error) {
  // The rename at commit would put a regular file in place of a link, FIFO or device; such a target is
  // the user's, and is refused instead.
  struct stat info {};
  // lstat looks at a link itself, not at what it points to. When it fails, usually because the
  // target does not exist yet, staging goes on and the open below reports any real trouble.
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return Fail(error, path.string() + ": is " + KindOf(info.st_mode) +
                           ", not a regular file; it is left alone and nothing is written");
  }
  const fs::path temp = TempNameFor(path);
  // O_EXCL | O_NOFOLLOW: the temporary name is ours alone; whatever already sits there is not written.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, Describe(temp, "cannot create the file", errno));
  // Filled in before the first byte is written, so that DiscardStaged can close and unlink the
  // file if the write fails.
  staged = StagedFile();
  staged.target = path;
  staged.temp = temp;
  staged.fd = fd;
  if (!WriteAll(fd, data)) {
    // Saved first, since the close and unlink in DiscardStaged may overwrite errno.
    const int err = errno;
    DiscardStaged(staged);
    return Fail(error, Describe(temp, "cannot write the file", err));
  }
  return true;
}

bool NativeFileLayer::CommitStaged(StagedFile& staged, std::string* error) {
  // The message is built before this runs, so it still holds the temporary name and errno that
  // DiscardStaged is about to clear or change.
  const auto failed = [&](std::string message) {
    DiscardStaged(staged);
    return Fail(error, std::move(message));
  };
  // Has to come before the rename: otherwise a power cut could leave the new name in place with
  // its content not yet on disk.
  if (::fsync(staged.fd) != 0) return failed(Describe(staged.temp, "cannot sync the file", errno));
  // A delayed write error may only show up at close.
  const int fd = staged.fd;
  // Cleared before the close, so that a failed close does not lead DiscardStaged to close the same
  // number again.
  staged.fd = -1;
  if (::close(fd) != 0) return failed(Describe(staged.temp, "cannot close the file", errno));
  if (::rename(staged.temp.c_str(), staged.target.c_str()) != 0) {
    return failed(Describe(staged.target, "cannot replace the file", errno));
  }
  // The temporary name no longer exists, so a later discard has nothing to unlink. If the folder
  // sync then fails, the result is false although the new content is already in place.
  staged.temp.clear();
  return SyncFolder(FolderOf(staged.target), error);
}

void NativeFileLayer::DiscardStaged(StagedFile& staged) {
  if (staged.fd >= 0) ::close(staged.fd);
  // Both fields are reset, which makes a second discard, or one after a commit, do nothing.
  staged.fd = -1;
  if (!staged.temp.empty()) ::unlink(staged.temp.c_str());
  staged.temp.clear();
}

bool NativeFileLayer::Remove(const fs::path& path, std::string* error) {
  struct stat info {};
  // A missing file is a failure here, not a success. Because lstat does not follow links, a link
  // is refused below and its target stays untouched.
  if (::lstat(path.c_str(), &info) != 0) return Fail(error, Describe(path, "cannot remove the file", errno));
  if (!S_ISREG(info.st_mode)) {
    return Fail(error,
                path.string() + ": is " + KindOf(info.st_mode) + ", not a regular file; it is left alone");
  }
  if (::unlink(path.c_str()) != 0) return Fail(error, Describe(path, "cannot remove the file", errno));
  return true;
}

std::optional<fs::file_time_type> NativeFileLayer::ModifiedTime(const fs::path& path) {
  std::error_code ec;
  const fs::file_time_type time = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return time;
}

bool NativeFileLayer::Rename(const fs::path& from, const fs::path& to, std::string* error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return Fail(error, Describe(from, "cannot rename to " + to.string(), errno));
  }
  // Syncs the destination's folder, where the new name was entered; false from here comes after
  // the move has taken place.
  return SyncFolder(FolderOf(to), error);
}

bool NativeFileLayer::CreateDirectories(const fs::path& dir, std::string* error) {
  std::error_code ec;
  // The return value is false for a folder that already existed, so success is judged from the
  // error code and the check that follows.
  fs::create_directories(dir, ec);
  if (ec) return Fail(error, dir.string() + ": cannot create the folder: " + ec.message());
  if (!fs::is_directory(dir, ec)) return Fail(error, dir.string() + ": exists and is not a folder");
  return true;
}

std::vector<std::string> NativeFileLayer::ListFiles(const fs::path& dir, std::string_view extension) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing or unreadable folder sets the error code and ends the loop at once, giving an empty
  // list; an error midway keeps the names found so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // This check follows links, so a link to a regular file is listed too.
    if (!it->is_regular_file(typeError)) continue;
    if (ExtensionMatches(it->path(), extension)) names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified; sorting makes the result the same on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

fs::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "lanekeep";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "lanekeep";
  return fs::path(".") / "lanekeep-data";
}

}  // namespace lk
