// The scenes that may be loaded, by name: every scenes/NAME.json of the assets plus files named on the
// command line. A scene name is looked up here and never turned into a path as it is.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

class FileLayer;
class Log;

// Scene and prefab names are plain names: letters, digits, space, '_', '-', '(' and ')'; never empty. So a
// name can never climb out of its folder ("..", "/") or pick another extension.
bool IsPlainAssetName(std::string_view name);

class SceneCatalog {
 public:
  struct Entry {
    std::filesystem::path file;
    // How error lines name the file: "scenes/level1.json", or the path given on the command line.
    std::string label;
    // Added by AddFile rather than found by Scan; a rescan keeps it.
    bool added = false;
  };

  // Lists scenesDir/*.json; files whose base name is not a plain name are skipped with a warning.
  void Scan(FileLayer& files, const std::filesystem::path& scenesDir, Log& log);
  // Makes the file known under its base name, replacing a scanned scene of that name. False (and a log
  // line) when the base name is not a plain name or the file does not exist.
  bool AddFile(FileLayer& files, const std::filesystem::path& file, Log& log);

  const Entry* Find(std::string_view name) const;
  // Sorted by name.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace lk
