// The sprite manifest the art build writes beside the PNGs (art.json): for every sprite its output size and
// its pivot, and the output pixels per world unit. The renderer places and sizes world sprites by it.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace lk {

class FileLayer;
class Log;

class ArtManifest {
 public:
  // The art build's scale: output pixels per world unit.
  static constexpr float kDefaultPixelsPerUnit = 144.0f;

  struct Entry {
    // Output pixels.
    glm::vec2 size{0.0f};
    // The point of the image that sits on the object's position: fractions of the size from the top-left
    // corner, x right, y down.
    glm::vec2 pivot{0.5f, 0.5f};
    // Output pixels per world unit of this sprite when it is rasterised at another scale than the manifest's
    // (a backdrop made at the size it is shown); 0 uses the manifest's.
    float pixelsPerUnit = 0.0f;
  };

  // Reads `file`; a missing or damaged manifest is reported once and leaves every sprite centred.
  static ArtManifest Read(FileLayer& files, const std::filesystem::path& file, Log& log);

  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // The sprite's own scale, or the manifest's when it has none or is not listed.
  float PixelsPerUnitOf(const Entry* entry) const {
    return entry && entry->pixelsPerUnit > 0.0f ? entry->pixelsPerUnit : pixelsPerUnit_;
  }
  // The sprite's entry; null when the manifest does not list it.
  const Entry* Find(const std::string& name) const;
  void Add(const std::string& name, Entry entry) { entries_[name] = entry; }

 private:
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace lk
