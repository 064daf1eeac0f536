// The stored settings: a persistent map from a string key to a 32-bit integer, kept as a small JSON
// file in the data folder. Writes are seen at once and reach the disk on Save; the saves asked for during
// a frame become one write at the frame's end (BeginBatch / EndBatch). With a background writer, that
// write leaves the frame once its bytes are written: the syncs and the rename finish on the writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileLayer.h"
#include "platform/Log.h"

namespace lk {

// A count computed in 64 bits, brought back into 32 bits by stopping at the limits.
constexpr int32_t SaturatedInt(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

class DurableWriter;

class Settings {
 public:
  // Keeps the file at dir/settings.json. Nothing is read until Load.
  Settings(FileLayer& files, std::filesystem::path dir, Log& log);
  // Waits for a write still on the background writer.
  ~Settings();
  Settings(Settings&& other) noexcept;
  Settings& operator=(Settings&&) = delete;

  // For the copy of the game that owns the data folder, before Load: a save whose bytes were all
  // written to its temporary file (settings.json.tmp-PID-N) but which was killed before the rename is
  // finished now, through the same durable path, when that file is newer than settings.json. A torn
  // temporary file (not exactly what a save writes) or one of another name is removed; so is every
  // other leftover. Logs one line when a save is finished.
  void FinishInterruptedSave();
  // From now on the frame's one write (EndBatch) writes the file's bytes to its temporary file and
  // hands the rest (sync, rename, folder sync) to a writer thread; a kill after EndBatch returned loses
  // nothing (FinishInterruptedSave takes the file at the next start). Every other save still returns
  // only once durable, after the writer's file is in place. Without threads (the browser) it does
  // nothing: every save stays synchronous.
  void WriteInTheBackground();
  // Waits until the writer's file is in place; true unless its write failed (the writes are then
  // pending again and the reason logged).
  bool Flush();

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
  // Saves when something is pending (the orderly-exit path), after the writer's file is in place; true
  // when nothing is left unsaved and everything saved is durable.
  bool SaveIfPending();

  const std::map<std::string, int32_t>& Entries() const { return entries_; }
  std::filesystem::path FilePath() const { return dir_ / "settings.json"; }

 private:
  bool WriteNow(bool inTheBackground);
  // Takes the writer's outcomes: logs a failure and marks the writes pending again when it was the
  // latest save. False when the latest save failed.
  bool CollectOutcomes();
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
  std::unique_ptr<DurableWriter> writer_;
  // Saves handed to the writer, and outcomes taken from it: the outcome taken is the latest save's when
  // the two are equal.
  long handed_ = 0;
  long collected_ = 0;
};

}  // namespace lk
