// The stored settings: a persistent map from a string key to a 32-bit integer, kept as a small JSON
// file in the data folder. Writes are seen at once and reach the disk on Save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/FileLayer.h"
#include "platform/Log.h"

namespace lk {

class Settings {
 public:
  // Keeps the file at dir/settings.json. Nothing is read until Load.
  Settings(FileLayer& files, std::filesystem::path dir, Log& log);

  // Replaces what is in memory with the file's content. A missing file is an empty store. A damaged
  // file is reported, moved aside to settings.json.damaged (or .damaged-2, -3 ...) and the store
  // starts empty, so the game runs on defaults and the old bytes stay on disk for a human to inspect.
  void Load();

  // The stored value, or 0 for an absent key.
  int32_t Read(const std::string& key) const;
  // Seen by every later Read at once; stays pending until the next Save.
  void Write(const std::string& key, int32_t value);
  bool Exists(const std::string& key) const;

  // Makes every write so far durable, creating the folder if needed. On failure the reason is
  // logged, the writes stay pending and the result is false.
  bool Save();
  // Writes the default and saves, only when the key is absent; a present key keeps its value.
  void InitKey(const std::string& key, int32_t defaultValue);
  bool HasPendingWrites() const { return pending_; }
  // Saves when something is pending (the orderly-exit path); true when nothing is left unsaved.
  bool SaveIfPending();

  const std::map<std::string, int32_t>& Entries() const { return entries_; }
  std::filesystem::path FilePath() const { return dir_ / "settings.json"; }

 private:
  void ReportDamage(const std::string& problem);
  bool SetAsideDamagedFile();
  std::filesystem::path FreeDamagedName() const;

  FileLayer& files_;
  std::filesystem::path dir_;
  Log& log_;
  std::map<std::string, int32_t> entries_;
  bool pending_ = false;
  // A damaged file that could not be moved aside yet; Save must not overwrite it.
  bool damagedFileInPlace_ = false;
};

}  // namespace lk
