/*
 * Converts between test values and a run's text: taps are written out as input lines, printed
 * output is filtered into a map of integers, and a JSON dump is parsed once and then searched. The
 * dump lookups are linear scans built on each other, with component searches ending in
 * ComponentOf, and they hand back copies, so a result outlives the dump. The special-file fixture
 * creates its entries on construction, and its check is meant to be called after the runs.
 */
#include "RunFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "ChildProcess.h"

namespace lanekeep::test {

using nlohmann::json;

// The tap {30, "1224 54"} becomes "30 down 1224 54" then "31 up 1224 54". Taps are written in the
// order given, without sorting.
std::string TapLines(const Taps& taps) {
  std::ostringstream text;
  for (const auto& [frame, at] : taps)
    text << frame << " down " << at << "\n" << frame + 1 << " up " << at << "\n";
  return text.str();
}

namespace {

// A whole number filling all of `word`.
std::optional<int> WholeNumber(const std::string& word) {
  int value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  // Both checks are needed: "12.5" parses as 12 but stops at the dot, while a number too big for
  // int reports an error.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The dump's loaded scenes (none when the dump has no list of them).
const json& ScenesOf(const json& dump) {
  // Static because a reference to it is returned and must outlive the call.
  static const json kNone = json::array();
  return dump.contains("scenes") ? dump["scenes"] : kNone;
}

}  // namespace

PrintedSettings::PrintedSettings(const std::string& out) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // A setting's line is its key and its value and nothing more; a trace line starts with "[t=".
    std::istringstream words(line);
    std::string key, value, rest;
    // A third word that can be read means the line is not a setting.
    if (!(words >> key >> value) || words >> rest || key.starts_with("[")) continue;
    // If a key is listed twice, the later number wins.
    if (const std::optional<int> number = WholeNumber(value)) values_[key] = *number;
  }
}

std::optional<int> PrintedSettings::Find(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

RunDump RunDump::Read(const std::filesystem::path& file) {
  return RunDump(json::parse(ReadFile(file)));
}

json RunDump::operator[](const std::string& field) const {
  // Indexing a const json object with a missing key is undefined, so the field is tested first.
  return dump_.contains(field) ? dump_[field] : json();
}

std::string RunDump::ActiveScene() const {
  return dump_.value("activeScene", std::string());
}

json RunDump::Objects(const std::string& scene) const {
  for (const auto& s : ScenesOf(dump_)) {
    if (s["name"] == scene) return s["objects"];
  }
  return json::array();
}

json RunDump::Object(const std::string& path) const {
  for (const auto& s : ScenesOf(dump_)) {
    for (const auto& o : s["objects"]) {
      if (o["path"] == path) return o;
    }
  }
  return nullptr;
}

json RunDump::Object(const std::string& scene, const std::string& path) const {
  for (const auto& o : Objects(scene)) {
    if (o["path"] == path) return o;
  }
  return nullptr;
}

json RunDump::Component(const std::string& type, json* object) const {
  for (const auto& o : Objects(ActiveScene())) {
    json c = ComponentOf(o, type);
    if (c.is_null()) continue;
    // Copied out because the list being walked is a temporary that ends with this function.
    if (object) *object = o;
    return c;
  }
  return nullptr;
}

json RunDump::ComponentOn(const std::string& path, const std::string& type) const {
  const json o = Object(path);
  return o.is_null() ? json() : ComponentOf(o, type);
}

bool RunDump::Active(const std::string& path) const {
  const json o = Object(path);
  return !o.is_null() && o["active"].get<bool>();
}

bool RunDump::Shown(const std::string& path) const {
  const json o = Object(path);
  return !o.is_null() && o["activeInHierarchy"].get<bool>();
}

std::optional<std::string> RunDump::Text(const std::string& path) const {
  const json label = ComponentOn(path, "UiText");
  if (label.is_null()) return std::nullopt;
  // A label with no "text" field gives an empty string, which keeps it distinct from having no
  // label.
  return label.value("text", std::string());
}

NotRegularFiles::NotRegularFiles(const std::filesystem::path& dir, const std::string& extension,
                                 bool withFolder)
    : dir_(dir), link_(dir / ("link" + extension)), fifo_(dir / ("fifo" + extension)) {
  WriteFile(dir / "target.txt", "keep me");
  std::filesystem::create_symlink(dir / "target.txt", link_);
  EXPECT_EQ(::mkfifo(fifo_.c_str(), 0644), 0) << fifo_ << ": " << std::strerror(errno);
  paths_ = {link_, fifo_};
  if (withFolder) {
    folder_ = dir / ("folder" + extension);
    std::filesystem::create_directory(folder_);
    paths_.push_back(folder_);
  }
  paths_.push_back("/dev/null");
}

void NotRegularFiles::ExpectLeftAlone() const {
  // is_symlink looks at the link itself, so a regular file put in its place fails here; a write
  // through the link shows up in the target's text instead.
  EXPECT_TRUE(std::filesystem::is_symlink(link_));
  EXPECT_EQ(ReadFile(dir_ / "target.txt"), "keep me");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo_));
  if (!folder_.empty()) {
    EXPECT_TRUE(std::filesystem::is_directory(folder_));
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

json ComponentOf(const json& object, const std::string& type) {
  // Also false for a null object, so a failed lookup can be passed straight in.
  if (!object.contains("components")) return nullptr;
  for (const auto& c : object["components"]) {
    if (c["type"] == type) return c;
  }
  return nullptr;
}

}  // namespace lanekeep::test
