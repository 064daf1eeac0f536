/*
 * Turns the manifest's JSON into a table of sprite entries, looked up by name. Read goes from file
 * to text to JSON to entries; a failure before the entries logs one warning and returns a manifest
 * with its defaults, so every lookup gives null. From there on faults are handled sprite by
 * sprite, and a bad pivot or scale costs only that field.
 */
#include "platform/sdl/ArtManifest.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/FileLayer.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

namespace lk {

namespace {

// Stores the pair before testing that it is finite, so a false result can leave `out` changed.
bool ReadPair(const nlohmann::json& value, glm::vec2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace

ArtManifest ArtManifest::Read(FileLayer& files, const std::filesystem::path& file, Log& log) {
  ArtManifest manifest;
  std::string readError;
  const std::optional<std::string> text = files.ReadFile(file, read_limits::kDataFile, &readError);
  if (!text) {
    log.Warning(file.string() + ": cannot read the sprite manifest (" + readError +
                "); sprites are drawn centred on their objects");
    return manifest;
  }
  nlohmann::json json;
  std::string parseError;
  if (!ParseJson(*text, json, parseError)) {
    log.Warning(file.string() + ": " + parseError + "; sprites are drawn centred");
    return manifest;
  }
  if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
    log.Warning(file.string() + ": the sprite manifest has no \"sprites\" array; sprites are drawn centred");
    return manifest;
  }
  // A scale that is missing, not a number or not above 0 leaves the default of 144, without a
  // warning.
  if (json.contains("pixelsPerUnit") && json["pixelsPerUnit"].is_number() && json["pixelsPerUnit"] > 0)
    manifest.pixelsPerUnit_ = json["pixelsPerUnit"].get<float>();
  for (const auto& sprite : json["sprites"]) {
    if (!sprite.is_object() || !sprite.contains("name") || !sprite["name"].is_string()) continue;
    const std::string name = sprite["name"].get<std::string>();
    Entry entry;
    // Takes both sides or neither: with one missing, the size stays 0 by 0.
    if (sprite.contains("width") && sprite["width"].is_number() && sprite.contains("height") &&
        sprite["height"].is_number()) {
      entry.size = {sprite["width"].get<float>(), sprite["height"].get<float>()};
    }
    if (sprite.contains("pivot") && !ReadPair(sprite["pivot"], entry.pivot)) {
      log.Warning(file.string() + ": sprite " + name +
                  ": field \"pivot\" is not two numbers; using the centre");
      // Needed because ReadPair may already have stored a pair it then refused.
      entry.pivot = {0.5f, 0.5f};
    }
    // An entry left at 0 falls back in PixelsPerUnitOf: under a manifest of 144, 0 gives 144 and
    // 72 gives 72.
    if (sprite.contains("pixelsPerUnit")) {
      if (sprite["pixelsPerUnit"].is_number() && sprite["pixelsPerUnit"].get<float>() > 0.0f) {
        entry.pixelsPerUnit = sprite["pixelsPerUnit"].get<float>();
      } else {
        log.Warning(file.string() + ": sprite " + name +
                    ": field \"pixelsPerUnit\" is not a number above 0; using the manifest's");
      }
    }
    // A name listed twice keeps its last entry.
    manifest.entries_[name] = entry;
  }
  return manifest;
}

const ArtManifest::Entry* ArtManifest::Find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace lk
