/*
 * Keeps one map from scene names to files, filled by a folder scan that can be repeated and by
 * single files added by path. Both take the file's base name without its extension and put it
 * through the same check before it becomes a key. Each entry records which source it came from, so
 * a rescan can tell them apart.
 */
#include "platform/SceneCatalog.h"

#include "platform/FileLayer.h"
#include "platform/Log.h"

namespace lk {

bool IsPlainAssetName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != ' ' && c != '(' && c != ')' && c != '-') return false;
  }
  return true;
}

void SceneCatalog::Scan(FileLayer& files, const std::filesystem::path& scenesDir, Log& log) {
  // Scanned entries go first, so a scene whose file has since been deleted disappears from the
  // catalog. The iterator returned by erase keeps the loop valid.
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->second.added ? std::next(it) : entries_.erase(it);
  }
  for (const std::string& fileName : files.ListFiles(scenesDir, ".json")) {
    const std::string name = std::filesystem::path(fileName).stem().string();
    if (!IsPlainAssetName(name)) {
      log.Warning("scenes/" + fileName + ": skipped: \"" + name +
                  "\" is not a plain scene name (letters, digits, space, _ - ( ) only)");
      continue;
    }
    // A file named on the command line wins over the assets' scene of the same name.
    if (entries_.count(name)) continue;
    entries_.emplace(name, Entry{scenesDir / fileName, "scenes/" + fileName, false});
  }
}

bool SceneCatalog::AddFile(FileLayer& files, const std::filesystem::path& file, Log& log) {
  const std::string name = file.stem().string();
  if (!IsPlainAssetName(name)) {
    log.Error(file.string() + ": not added as a scene: \"" + name +
              "\" is not a plain scene name (letters, digits, space, _ - ( ) only)");
    return false;
  }
  if (!files.Exists(file)) {
    log.Error(file.string() + ": not added as a scene: no such file");
    return false;
  }
  // Assignment replaces an entry that is already there, so of two files added under one name the
  // later wins.
  entries_[name] = Entry{file, file.string(), true};
  return true;
}

const SceneCatalog::Entry* SceneCatalog::Find(std::string_view name) const {
  auto it = entries_.find(name);
  // The pointer leads into the map and holds until a Scan erases the entry.
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneCatalog::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_)
    names.push_back(name);
  return names;
}

}  // namespace lk
