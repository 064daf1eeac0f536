// The engine's one way to the file system: every asset read and every settings write goes through a
// FileLayer, so that another backend (SDL's RWops, a browser's storage) can replace the native one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

class FileLayer {
 public:
  virtual ~FileLayer() = default;

  // The whole file as bytes; nothing when it is missing or cannot be read.
  virtual std::optional<std::string> ReadFile(const std::filesystem::path& path) = 0;
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // Replaces the file so that a crash at any moment leaves either the old or the new content, never a
  // mix, and the new content is on disk when this returns true.
  virtual bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                               std::string* error) = 0;
  // Moves a file; an existing file at the destination is replaced.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string* error) = 0;
  // Creates the folder and any missing parents; true when it exists afterwards.
  virtual bool CreateDirectories(const std::filesystem::path& dir, std::string* error) = 0;
  // File names (without the folder) of the regular files in dir whose extension matches, sorted by
  // byte order. The extension may be given with or without its dot; an empty one lists every file.
  virtual std::vector<std::string> ListFiles(const std::filesystem::path& dir,
                                             std::string_view extension) = 0;
};

// The file layer of desktop builds: POSIX calls and std::filesystem.
class NativeFileLayer : public FileLayer {
 public:
  std::optional<std::string> ReadFile(const std::filesystem::path& path) override;
  bool Exists(const std::filesystem::path& path) override;
  // Writes "<name>.tmp" beside the target, flushes and syncs it, renames it over the target and
  // syncs the folder, so the rename itself survives a power cut.
  bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string* error) override;
  bool CreateDirectories(const std::filesystem::path& dir, std::string* error) override;
  std::vector<std::string> ListFiles(const std::filesystem::path& dir, std::string_view extension) override;
};

// The per-user data folder: $XDG_DATA_HOME/lanekeep, else $HOME/.local/share/lanekeep, else
// ./lanekeep-data. A relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
std::filesystem::path DefaultDataDir();

}  // namespace lk
