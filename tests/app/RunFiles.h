// The files a whole run of lanekeep is given and leaves behind, in the forms the tests read and write: the
// taps of an --input file, the stored settings --print-settings lists, and the scenes of a --dump.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lanekeep::test {

// Taps at screen points ("x y", pixels of the window, y down), each a press at its frame and a release one
// frame later, as --input replays them.
using Taps = std::vector<std::pair<int, std::string>>;
std::string TapLines(const Taps& taps);

// The stored settings --print-settings lists after a run: one "key value" line each, read from the run's
// standard output. Every other line there (the trace's "[t=...]" lines, frame statistics) is passed over.
class PrintedSettings {
 public:
  explicit PrintedSettings(const std::string& out);

  // The value stored under `key`, or nothing when the run did not list it.
  std::optional<int> Find(const std::string& key) const;
  // The value stored under `key`, or `unset` when the run did not list it.
  int Get(const std::string& key, int unset) const { return Find(key).value_or(unset); }
  const std::map<std::string, int>& All() const { return values_; }

 private:
  std::map<std::string, int> values_;
};

// A run's --dump read back: which scene is active, and the objects of each loaded scene with their
// components. Lookups that find nothing give null.
class RunDump {
 public:
  using json = nlohmann::json;

  explicit RunDump(json dump) : dump_(std::move(dump)) {}
  static RunDump Read(const std::filesystem::path& file);

  // A top-level field of the dump ("frame", "time", "activeScene"), or null.
  json operator[](const std::string& field) const;
  std::string ActiveScene() const;

  // The objects of the scene named `scene`, in scene order (an empty list when it is not loaded).
  json Objects(const std::string& scene) const;
  // The object at `path`, in the first loaded scene that has one (the level's or the menu's, or the kept
  // scene that holds "/Audio").
  json Object(const std::string& path) const;
  // The object at `path` in the scene named `scene`.
  json Object(const std::string& scene, const std::string& path) const;
  // The first component of `type` on the objects of the active scene, and the object it is on.
  json Component(const std::string& type, json* object = nullptr) const;
  // The first component of `type` on the object at `path`.
  json ComponentOn(const std::string& path, const std::string& type) const;

  // Whether the object at `path` is dumped active by its own flag; whether it is shown (active with all its
  // parents). An object not in the dump is neither.
  bool Active(const std::string& path) const;
  bool Shown(const std::string& path) const;
  // The text of the label (UiText) on the object at `path`, or nothing when it has none.
  std::optional<std::string> Text(const std::string& path) const;

 private:
  json dump_;
};

// Paths in `dir` that are not regular files, where a run must refuse to write and leave what it finds: a
// symbolic link to a file of ours, a FIFO (with no reader, writing it would hold the run forever), a folder
// when asked for, and the device /dev/null. The link, FIFO and folder are named "link", "fifo" and
// "folder" with `extension` added.
class NotRegularFiles {
 public:
  NotRegularFiles(const std::filesystem::path& dir, const std::string& extension, bool withFolder);

  const std::vector<std::filesystem::path>& Paths() const { return paths_; }
  // Each is still what it was, and the file the link points to still holds what it did.
  void ExpectLeftAlone() const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path link_;
  std::filesystem::path fifo_;
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> paths_;
};

// The first component of `type` on a dumped object, or null.
nlohmann::json ComponentOf(const nlohmann::json& object, const std::string& type);

}  // namespace lanekeep::test
