#include "platform/Settings.h"

#include <limits>
#include <optional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/DurableWriter.h"
#include "platform/JsonText.h"

namespace lk {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A value from the file as shown in a message, shortened so that a huge value cannot flood the log.
std::string Shown(const json& value) {
  // A list or object is described rather than printed: it may hold millions of values.
  if (value.is_array()) return "a list of " + std::to_string(value.size()) + " values";
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + " keys";
  if (value.is_string()) return "\"" + Shortened(value.get<std::string>(), 40) + "\"";
  return Shortened(value.dump(-1, ' ', false, json::error_handler_t::replace), 40);
}

// Why a value is not a 32-bit integer, or nothing when it is one.
std::optional<std::string> ValueProblem(const std::string& key, const json& value) {
  const std::string where = "value of \"" + key + "\" ";
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return std::nullopt;
    return where + "is out of the 32-bit integer range: " + Shown(value);
  }
  if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return where + "is out of the 32-bit integer range: " + Shown(value);
  }
  return where + "is not a 32-bit integer: " + Shown(value);
}

// Parses the file into entries, or says what is wrong with it. Keys given more than once go to
// `repeated`, in the order their second copy appears.
std::optional<std::string> Parse(const std::string& text, std::map<std::string, int32_t>& entries,
                                 std::vector<std::string>& repeated) {
  if (text.empty()) return "the file is empty";
  json document;
  std::set<std::string> seen;
  std::string error;
  const auto onKey = [&](int depth, const std::string& key) {
    if (depth == 1 && !seen.insert(key).second) repeated.push_back(key);
  };
  if (!ParseJson(text, document, error, onKey)) return "not valid JSON: " + error;
  if (!document.is_object()) {
    return std::string("expected a JSON object of key to integer, found a JSON ") + document.type_name();
  }
  for (const auto& [key, value] : document.items()) {
    if (auto problem = ValueProblem(key, value)) return problem;
    entries[key] = value.get<int32_t>();
  }
  return std::nullopt;
}

// The exact bytes a save writes for these entries.
std::string SavedText(const std::map<std::string, int32_t>& entries) {
  const json document(entries);
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

constexpr std::string_view kTempPrefix = "settings.json.tmp-";

// "PID-N", the rest of a temporary file's name as a save makes it.
bool IsSaveTempSuffix(std::string_view rest) {
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
  }
  return true;
}

// A temporary file holds a whole save when it is byte for byte what a save writes for what it parses
// to: a save cut short (or an empty file the disk never filled) fails to parse or ends early.
bool IsWholeSave(const std::string& text) {
  std::map<std::string, int32_t> entries;
  std::vector<std::string> repeated;
  return !Parse(text, entries, repeated) && repeated.empty() && SavedText(entries) == text;
}

}  // namespace

Settings::Settings(FileLayer& files, fs::path dir, Log& log)
    : files_(files), dir_(std::move(dir)), log_(log) {}

Settings::~Settings() = default;

Settings::Settings(Settings&& other) noexcept = default;

void Settings::FinishInterruptedSave() {
  struct Leftover {
    fs::path path;
    std::string text;
    std::optional<fs::file_time_type> time;
  };
  std::vector<fs::path> leftovers;
  std::optional<Leftover> newest;
  for (const std::string& name : files_.ListFiles(dir_, "")) {
    if (name.rfind(kTempPrefix, 0) != 0) continue;
    const fs::path path = dir_ / name;
    leftovers.push_back(path);
    if (!IsSaveTempSuffix(std::string_view(name).substr(kTempPrefix.size()))) continue;
    std::optional<std::string> text = files_.ReadFile(path, read_limits::kSettings, nullptr);
    if (!text || !IsWholeSave(*text)) continue;
    const std::optional<fs::file_time_type> time = files_.ModifiedTime(path);
    if (!newest || (time && (!newest->time || *time > *newest->time))) newest = Leftover{path, *text, time};
  }
  if (newest) {
    // settings.json written after the leftover (put back by hand, say) is newer than it and is kept.
    const std::optional<fs::file_time_type> current = files_.ModifiedTime(FilePath());
    std::string error;
    if (current && newest->time && *current > *newest->time) {
      log_.Info("settings: " + newest->path.string() + " is older than " + FilePath().string() +
                " and is removed");
    } else if (files_.WriteFileAtomic(FilePath(), newest->text, &error)) {
      log_.Info("settings: finished the save a stopped run left in " + newest->path.string());
    } else {
      // Kept for the next start, which tries again.
      log_.Error("settings: cannot finish the save a stopped run left in " + newest->path.string() + ": " +
                 error);
      std::erase(leftovers, newest->path);
    }
  }
  for (const fs::path& path : leftovers)
    files_.Remove(path, nullptr);
}

void Settings::WriteInTheBackground() {
#ifndef __EMSCRIPTEN__
  if (!writer_) writer_ = std::make_unique<DurableWriter>(files_);
#endif
}

bool Settings::Flush() {
  if (writer_) writer_->Wait();
  return CollectOutcomes();
}

bool Settings::CollectOutcomes() {
  if (!writer_) return true;
  bool latestOk = true;
  for (DurableWriter::Outcome& outcome : writer_->TakeOutcomes()) {
    const bool latest = ++collected_ == handed_;
    if (outcome.ok) {
      if (failing_) log_.Info("settings saved again to " + FilePath().string());
      failing_ = false;
      continue;
    }
    ReportSaveFailure("to " + FilePath().string() + ": " + outcome.error);
    // A later save holds every write of this one; only the latest one's failure leaves them unsaved.
    if (latest) {
      pending_ = true;
      latestOk = false;
    }
  }
  return latestOk;
}

void Settings::Load() {
  // The file on disk is the last save's only once the writer has put it there.
  Flush();
  entries_.clear();
  pending_ = false;
  damagedFileInPlace_ = false;
  const fs::path path = FilePath();
  if (!files_.Exists(path)) return;
  std::string readError;
  const std::optional<std::string> text = files_.ReadFile(path, read_limits::kSettings, &readError);
  if (!text) {
    ReportDamage("the file cannot be read: " + readError);
    return;
  }
  std::map<std::string, int32_t> loaded;
  std::vector<std::string> repeated;
  if (auto problem = Parse(*text, loaded, repeated)) {
    ReportDamage(*problem);
    return;
  }
  entries_ = std::move(loaded);
  if (!repeated.empty()) KeepFileWithRepeatedKeys(*text, repeated);
}

// JSON leaves a repeated key's meaning open. The store takes the last value, as JavaScript does, and
// keeps the file as it was under a .damaged name, so the dropped values can still be looked up; the next
// save writes each key once.
void Settings::KeepFileWithRepeatedKeys(const std::string& text, const std::vector<std::string>& repeated) {
  std::string keys;
  for (std::size_t i = 0; i < repeated.size() && i < 5; ++i)
    keys += (i ? ", \"" : "\"") + Shortened(repeated[i], 40) + "\"";
  if (repeated.size() > 5) keys += " and " + std::to_string(repeated.size() - 5) + " more";
  const fs::path copy = FreeDamagedName();
  std::string error;
  const bool kept = !copy.empty() && files_.WriteFileAtomic(copy, text, &error);
  log_.Warning(
      "settings file " + FilePath().string() + " gives " + keys +
      " more than once; the last value of each is used" +
      (kept ? ", and the file as it was is kept as " + copy.string()
            : "; the file as it was could not be kept (" + (copy.empty() ? "no free name" : error) + ")"));
  pending_ = true;
}

int32_t Settings::Read(const std::string& key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? 0 : it->second;
}

void Settings::Write(const std::string& key, int32_t value) {
  const auto [it, inserted] = entries_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  pending_ = true;
}

int32_t Settings::AddSaturating(const std::string& key, int64_t delta) {
  const int64_t sum = int64_t{Read(key)} + delta;
  const int32_t value = SaturatedInt(sum);
  if (value != sum) {
    log_.Warning("settings: \"" + key + "\" would go past " + std::to_string(value) + " (" +
                 std::to_string(Read(key)) + " + " + std::to_string(delta) + "); it stays at " +
                 std::to_string(value));
  }
  Write(key, value);
  return value;
}

bool Settings::Exists(const std::string& key) const {
  return entries_.count(key) != 0;
}

bool Settings::Save() {
  if (!savingAllowed_) return false;
  if (batchDepth_ > 0) {
    saveRequested_ = true;
    return true;
  }
  return WriteNow(false);
}

bool Settings::WriteNow(bool inTheBackground) {
  saveRequested_ = false;
  const bool background = inTheBackground && writer_;
  // Saves land in order, and at most one temporary file waits for its rename, so that the next start
  // can tell which save was the last: every save waits for the writer's file to be in place first (a
  // frame only does when the save of a frame just before is still syncing).
  if (writer_) writer_->Wait();
  CollectOutcomes();
  const fs::path path = FilePath();
  if (damagedFileInPlace_ && !SetAsideDamagedFile()) {
    ReportSaveFailure("the damaged " + path.string() + " is still in place and is kept");
    return false;
  }
  std::string error;
  const std::string text = SavedText(entries_);
  if (!files_.CreateDirectories(dir_, &error)) {
    ReportSaveFailure("to " + path.string() + ": " + error);
    return false;
  }
  if (background) {
    StagedFile staged;
    if (!files_.StageFile(path, text, staged, &error)) {
      ReportSaveFailure("to " + path.string() + ": " + error);
      return false;
    }
    writer_->Commit(std::move(staged));
    ++handed_;
  } else {
    if (!files_.WriteFileAtomic(path, text, &error)) {
      ReportSaveFailure("to " + path.string() + ": " + error);
      return false;
    }
    if (failing_) log_.Info("settings saved again to " + path.string());
    failing_ = false;
  }
  ++fileWrites_;
  pending_ = false;
  return true;
}

// A failing disk fails every save after the first; the log says so once, and again only when the
// reason changes or after a save has worked.
void Settings::ReportSaveFailure(const std::string& why) {
  if (failing_ && why == lastFailure_) return;
  log_.Error("settings not saved " + why +
             (failing_ ? "" : "; later saves try again and say when one works"));
  failing_ = true;
  lastFailure_ = why;
}

void Settings::BeginBatch() {
  ++batchDepth_;
}

bool Settings::EndBatch() {
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ > 0) return true;
  if (!saveRequested_) return CollectOutcomes();
  return WriteNow(true);
}

void Settings::DisableSaving() {
  savingAllowed_ = false;
  saveRequested_ = false;
}

void Settings::InitKey(const std::string& key, int32_t defaultValue) {
  if (Exists(key)) return;
  Write(key, defaultValue);
  Save();
}

bool Settings::SaveIfPending() {
  if (!savingAllowed_) return !pending_;
  if (batchDepth_ > 0) return !pending_ || Save();
  if (!Flush()) return WriteNow(false);
  return !(pending_ || saveRequested_) || WriteNow(false);
}

void Settings::ReportDamage(const std::string& problem) {
  log_.Error("settings file " + FilePath().string() + " is damaged: " + problem);
  damagedFileInPlace_ = true;
  SetAsideDamagedFile();
}

bool Settings::SetAsideDamagedFile() {
  const fs::path target = FreeDamagedName();
  std::string error;
  if (target.empty()) {
    error = "every name for a damaged copy is taken";
  } else if (files_.Rename(FilePath(), target, &error)) {
    damagedFileInPlace_ = false;
    log_.Warning("set the damaged settings aside as " + target.string() + "; starting from default settings");
    return true;
  }
  log_.Error("cannot set the damaged settings file aside: " + error);
  return false;
}

// settings.json.damaged, then settings.json.damaged-2, -3 ...: an earlier damaged copy is never
// overwritten.
fs::path Settings::FreeDamagedName() const {
  constexpr int kMaxCopies = 10000;
  const std::string base = FilePath().string() + ".damaged";
  if (!files_.Exists(base)) return base;
  for (int copy = 2; copy <= kMaxCopies; ++copy) {
    const fs::path candidate = base + "-" + std::to_string(copy);
    if (!files_.Exists(candidate)) return candidate;
  }
  return {};
}

}  // namespace lk
