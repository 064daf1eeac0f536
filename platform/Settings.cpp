#include "platform/Settings.h"

#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

namespace lk {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A value from the file as shown in a message, shortened so that a huge value cannot flood the log.
std::string Shown(const json& value) {
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  constexpr size_t kMaxLength = 40;
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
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

// Parses the file into entries, or says what is wrong with it.
std::optional<std::string> Parse(const std::string& text, std::map<std::string, int32_t>& entries) {
  if (text.empty()) return "the file is empty";
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& e) {
    return std::string("not valid JSON: ") + e.what();
  }
  if (!document.is_object()) {
    return std::string("expected a JSON object of key to integer, found a JSON ") + document.type_name();
  }
  for (const auto& [key, value] : document.items()) {
    if (auto problem = ValueProblem(key, value)) return problem;
    entries[key] = value.get<int32_t>();
  }
  return std::nullopt;
}

}  // namespace

Settings::Settings(FileLayer& files, fs::path dir, Log& log)
    : files_(files), dir_(std::move(dir)), log_(log) {}

void Settings::Load() {
  entries_.clear();
  pending_ = false;
  damagedFileInPlace_ = false;
  const fs::path path = FilePath();
  if (!files_.Exists(path)) return;
  const std::optional<std::string> text = files_.ReadFile(path);
  if (!text) {
    ReportDamage("the file cannot be read");
    return;
  }
  std::map<std::string, int32_t> loaded;
  if (auto problem = Parse(*text, loaded)) {
    ReportDamage(*problem);
    return;
  }
  entries_ = std::move(loaded);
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

bool Settings::Exists(const std::string& key) const {
  return entries_.count(key) != 0;
}

bool Settings::Save() {
  const fs::path path = FilePath();
  if (damagedFileInPlace_ && !SetAsideDamagedFile()) {
    log_.Error("settings not saved: the damaged " + path.string() + " is still in place and is kept");
    return false;
  }
  std::string error;
  const json document(entries_);
  const std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (!files_.CreateDirectories(dir_, &error) || !files_.WriteFileAtomic(path, text, &error)) {
    log_.Error("settings not saved to " + path.string() + ": " + error);
    return false;
  }
  pending_ = false;
  return true;
}

void Settings::InitKey(const std::string& key, int32_t defaultValue) {
  if (Exists(key)) return;
  Write(key, defaultValue);
  Save();
}

bool Settings::SaveIfPending() {
  return !pending_ || Save();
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
