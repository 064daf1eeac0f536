// The textures of the sprites, loaded once per image name from NAME.png in the art folder (through the
// file layer), or from the fallback folder when the art folder has no NAME.png (an assets folder of a
// designer's may hold only the pictures it changes). A missing or bad image is reported once and draws
// nothing. The renderer decodes a scene's
// images when the scene arrives (`Keep`), so that nothing is decoded mid-level, and lets go of the images
// no scene in play uses any more. An image with no transparent pixel is marked opaque: it may be drawn
// without blending, which gives the same pixels for less work.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace lk {

class FileLayer;
class Log;

class TextureCache {
 public:
  struct Image {
    SDL_Texture* texture = nullptr;
    // Pixels.
    glm::vec2 size{0.0f};
    // Every pixel fully opaque.
    bool opaque = false;
    // Every pixel the same colour (a plain box), which is `colour`: it may be drawn as a filled rectangle.
    bool solid = false;
    SDL_Color colour{255, 255, 255, 255};
  };

  TextureCache(SDL_Renderer* renderer, FileLayer& files, std::filesystem::path artDir, Log& log,
               std::filesystem::path fallbackDir = {});
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The image's texture; null texture when it cannot be had.
  const Image& Get(const std::string& name);
  // Decodes every image in `names` not yet held and drops the held ones not in it (a failed image stays
  // remembered, so that it is reported once).
  void Keep(const std::unordered_set<std::string>& names);
  // The decoded pixels held, in bytes (4 a pixel).
  std::size_t Bytes() const;
  std::size_t Count() const { return images_.size(); }

 private:
  Image Load(const std::string& name);

  SDL_Renderer* renderer_;
  FileLayer& files_;
  std::filesystem::path artDir_;
  Log& log_;
  std::filesystem::path fallbackDir_;
  std::unordered_map<std::string, Image> images_;
};

}  // namespace lk
