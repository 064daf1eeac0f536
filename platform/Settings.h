// The stored settings: a persistent map from a string key to a 32-bit integer, kept as a small JSON
// file in the data folder. Writes are seen at once and reach the disk on Save; the saves asked for during
// a frame become one write at the frame's end (BeginBatch / EndBatch).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/FileLayer.h"
#include "platform/Log.h"

namespace lk {

// A count computed in 64 bits, brought back into 32 bits by stopping at the limits.
constexpr int32_t SaturatedInt(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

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
  // Adds to a count ("coinsum", a stock) without overflowing: the result stops at the 32-bit limits,
  // which are every count's documented maximum and minimum, and a line says so when it does. Returns
  // the value written.
  int32_t AddSaturating(const std::string& key, int64_t delta);

  // Makes every write so far durable, creating the folder if needed. On failure the reason is logged
  // (once while saves keep failing for the same reason), the writes stay pending and the result is
  // false. Inside a batch the write is only asked for: it happens, once, when the batch ends.
  bool Save();
  // The engine opens a batch around each frame, so the saves of a frame cost one write. Batches nest;
  // the outermost EndBatch writes when a save was asked for, and returns whether that worked.
  void BeginBatch();
  bool EndBatch();
  // For a copy of the game that does not own its data folder: nothing is ever written.
  void DisableSaving();
  bool SavingAllowed() const { return savingAllowed_; }
  // How often the file was written since the store was made.
  int FileWrites() const { return fileWrites_; }
  // Writes the default and saves, only when the key is absent; a present key keeps its value.
  void InitKey(const std::string& key, int32_t defaultValue);
  bool HasPendingWrites() const { return pending_; }
  // Saves when something is pending (the orderly-exit path); true when nothing is left unsaved.
  bool SaveIfPending();

  const std::map<std::string, int32_t>& Entries() const { return entries_; }
  std::filesystem::path FilePath() const { return dir_ / "settings.json"; }

 private:
  bool WriteNow();
  void ReportSaveFailure(const std::string& why);
  void KeepFileWithRepeatedKeys(const std::string& text, const std::vector<std::string>& repeated);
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
  int batchDepth_ = 0;
  bool saveRequested_ = false;
  bool savingAllowed_ = true;
  int fileWrites_ = 0;
  // The last save failed, for this reason: the next failure for it is not logged again.
  bool failing_ = false;
  std::string lastFailure_;
};

}  // namespace lk
