// The pieces the parts of the scene loader share: the keys a node may have, and how names and paths are
// shown and walked. Internal to the loader's files.
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace lk::scene_build {

using nlohmann::json;

inline const std::vector<std::string_view> kObjectKeys = {"name",     "tag",   "active",     "position",
                                                          "rotation", "scale", "components", "children"};
inline const std::vector<std::string_view> kInstanceKeys = {"prefab",    "name",     "tag",   "active",
                                                            "position",  "rotation", "scale", "components",
                                                            "overrides", "children"};
// What an override may change on an object of a copy, besides the fields of its components.
inline const std::vector<std::string_view> kOverrideKeys = {"active", "tag", "position", "rotation", "scale"};

inline bool IsOneOf(std::string_view key, const std::vector<std::string_view>& keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

inline std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

// The name an object of this node gets, for error lines written before the object exists.
inline std::string ShownName(const json& node) {
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : "<unnamed>";
}

inline std::string Indexed(const char* list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// Splits "A/B/C" into its names, skipping "." parts. False (with the reason) for an empty name or "..".
inline bool SplitPath(std::string_view path, std::vector<std::string_view>& parts, std::string& error) {
  if (path.empty()) return true;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part.empty()) {
      error = "an empty name in the path";
      return false;
    }
    if (part == "..") {
      error = "\"..\" is not supported: a path goes down from its root";
      return false;
    }
    if (part != ".") parts.push_back(part);
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

inline Object* WalkDown(Object* from, const std::vector<std::string_view>& parts, std::size_t first = 0) {
  for (std::size_t i = first; i < parts.size() && from; ++i)
    from = from->FindChild(parts[i]);
  return from;
}

}  // namespace lk::scene_build
