// The engine's one way to the file system: every asset read and every settings write goes through a
// FileLayer, so that another backend (SDL's RWops, a browser's storage) can replace the native one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

// The most a read takes in, by kind of file. A file beyond its limit is refused whole with a line that says
// so, rather than read until memory runs out (/dev/zero given as a scene, a runaway recording).
namespace read_limits {
inline constexpr std::size_t kMiB = 1024 * 1024;
// settings.json: about thirty keys, well under a kilobyte.
inline constexpr std::size_t kSettings = 1 * kMiB;
// A scene, prefab, animation controller or the art index.
inline constexpr std::size_t kDataFile = 16 * kMiB;
// A scripted or recorded input file: a line per event, over long runs.
inline constexpr std::size_t kInputFile = 64 * kMiB;
// Anything else (pictures, fonts, sounds).
inline constexpr std::size_t kAsset = 256 * kMiB;
}  // namespace read_limits

// A file written in full beside the one it is to replace, not yet put in its place: the first half of
// FileLayer::WriteFileAtomic (the bytes written), so that the second half (the syncs and the rename, which
// wait for the disk) can run elsewhere. Move-only; whoever holds it commits or discards it.
class StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile();
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The file to replace.
  std::filesystem::path target;
  // The temporary file beside it (native layer); empty for a layer that writes in one go.
  std::filesystem::path temp;
  // The temporary file, still open, so that its sync needs no second open.
  int fd = -1;
  // The bytes, for a layer that writes in one go (the default StageFile).
  std::string data;
};

class FileLayer {
 public:
  virtual ~FileLayer() = default;

  // The whole file as bytes; nothing when it is missing or cannot be read. Reads at most the limit for
  // assets (read_limits::kAsset).
  virtual std::optional<std::string> ReadFile(const std::filesystem::path& path) = 0;
  // The whole file as bytes, at most `maxBytes` of them; nothing when it is missing, cannot be read, is
  // not a regular file (a FIFO, a device, a folder) or is larger, and `error` then says which (without
  // the path, which the caller names its own way). A FIFO or a device is refused at once, never waited on.
  // Layers that hold no special files may keep this default, which checks the size after a plain read.
  virtual std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                              std::string* error);
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // Replaces the file so that a crash at any moment leaves either the old or the new content, never a
  // mix, and the new content is on disk when this returns true. Only a regular file is replaced: a
  // symbolic link, FIFO, device or folder at the path is refused and left as it is.
  virtual bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                               std::string* error) = 0;
  // The two halves of WriteFileAtomic. StageFile writes the whole content to a temporary file beside the
  // target (no sync: it may still be in the page cache only) and refuses a target that is not a regular
  // file, as WriteFileAtomic does. CommitStaged syncs that file, renames it over the target and syncs the
  // folder; on failure it removes the temporary file. DiscardStaged removes it unused. CommitStaged may run
  // on another thread than StageFile. The defaults keep the bytes and write them at commit, for layers
  // that have no separate temporary file.
  virtual bool StageFile(const std::filesystem::path& path, std::string_view data, StagedFile& staged,
                         std::string* error);
  virtual bool CommitStaged(StagedFile& staged, std::string* error);
  virtual void DiscardStaged(StagedFile& staged);
  // Removes a regular file; false, with the reason, when it cannot. The default layer cannot.
  virtual bool Remove(const std::filesystem::path& path, std::string* error);
  // When the file was last written; nothing when it is missing or the layer does not know.
  virtual std::optional<std::filesystem::file_time_type> ModifiedTime(const std::filesystem::path& path);
  // Moves a file; an existing file at the destination is replaced.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string* error) = 0;
  // Creates the folder and any missing parents; true when it exists afterwards.
  virtual bool CreateDirectories(const std::filesystem::path& dir, std::string* error) = 0;
  // File names (without the folder) of the regular files in dir whose extension matches, sorted by
  // byte order. The extension may be given with or without its dot; an empty one lists every file.
  virtual std::vector<std::string> ListFiles(const std::filesystem::path& dir,
                                             std::string_view extension) = 0;
  // Whether ReadFile and ModifiedTime may be called from another thread while this one goes on using the
  // layer (a scene read ahead on a worker). Only a layer that says so is read that way; the default is no,
  // since a layer that keeps state in its reads (a memory layer, one that counts or notes them) would
  // need locks.
  virtual bool ReadsFromAnyThread() const { return false; }
};

// The file layer of desktop builds: POSIX calls and std::filesystem.
class NativeFileLayer : public FileLayer {
 public:
  std::optional<std::string> ReadFile(const std::filesystem::path& path) override;
  std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                      std::string* error) override;
  bool Exists(const std::filesystem::path& path) override;
  // Writes "<name>.tmp-PID-N" beside the target (a name no other writer uses), flushes and syncs it,
  // renames it over the target and syncs the folder, so the rename itself survives a power cut.
  bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) override;
  bool StageFile(const std::filesystem::path& path, std::string_view data, StagedFile& staged,
                 std::string* error) override;
  bool CommitStaged(StagedFile& staged, std::string* error) override;
  void DiscardStaged(StagedFile& staged) override;
  bool Remove(const std::filesystem::path& path, std::string* error) override;
  std::optional<std::filesystem::file_time_type> ModifiedTime(const std::filesystem::path& path) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string* error) override;
  bool CreateDirectories(const std::filesystem::path& dir, std::string* error) override;
  std::vector<std::string> ListFiles(const std::filesystem::path& dir, std::string_view extension) override;
  // Its reads keep no state of their own: each opens, reads and closes its file. A subclass that overrides
  // ReadFile or ModifiedTime with state of its own says false again.
  bool ReadsFromAnyThread() const override { return true; }
};

// The per-user data folder: $XDG_DATA_HOME/lanekeep, else $HOME/.local/share/lanekeep, else
// ./lanekeep-data. A relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
std::filesystem::path DefaultDataDir();

}  // namespace lk
