// The textures of the sprites, loaded once per image name from NAME.png in the art folder (through the
// file layer), or from the fallback folder when the art folder has no NAME.png (an assets folder of a
// designer's may hold only the pictures it changes). A missing or bad image is reported once and draws
// nothing. The renderer queues a scene's images before the scene shows (`Queue`) and decodes them a few at a
// time in the frames of a loading step (`DecodeNext`), so that nothing is decoded mid-level, and lets go of
// the images no scene in play uses any more (`KeepOnly`). An image drawn that was never queued is decoded
// then (`Get`), and counted. An image with no transparent pixel is marked opaque: it may be drawn without
// blending, which gives the same pixels for less work. On SDL's software renderer a large see-through image
// also gets its opaque interior (OpaqueInterior.h): the renderer copies that part without blending.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "platform/sdl/OpaqueInterior.h"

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
    // The largest fully opaque rectangle of a see-through image, in texels, when it is large enough to be
    // drawn apart (OpaqueInterior); empty otherwise, and always on a renderer that is not SDL's software one.
    PixelRect inner;
  };

  TextureCache(SDL_Renderer* renderer, FileLayer& files, std::filesystem::path artDir, Log& log,
               std::filesystem::path fallbackDir = {});
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The image's texture, decoded now when it is not held; null texture when it cannot be had.
  const Image& Get(const std::string& name);
  // The held image, or null when it is not held; never decodes.
  const Image* Find(const std::string& name) const {
    const auto it = images_.find(name);
    return it == images_.end() ? nullptr : &it->second;
  }
  // Decodes the image now when it is not held (a scene that arrived without a loading step), not counted
  // as decoded on demand.
  void Decode(const std::string& name);
  // Appends the images of `names` that are neither held, known bad nor queued already to the decode queue,
  // in their order.
  void Queue(const std::vector<std::string>& names);
  // Decodes the first image of the queue; false when the queue is empty.
  bool DecodeNext();
  std::size_t Queued() const { return queue_.size(); }
  // Whether the image is held (decoded, or known bad).
  bool Holds(const std::string& name) const { return images_.count(name) != 0; }
  // Drops the held and queued images not in `names` (a failed image stays remembered, so that it is
  // reported once).
  void KeepOnly(const std::unordered_set<std::string>& names);
  // Images decoded by Get because no queue had them: each is a decode in the middle of a frame.
  std::size_t DecodedOnDemand() const { return onDemand_; }
  // Images let go since the cache was made: a texture's address may be taken by a new one after.
  std::size_t Released() const { return released_; }
  // Images read and decoded (or tried) since the cache was made, in loading steps and frames alike.
  std::size_t Decoded() const { return decoded_; }
  // The decoded pixels held, in bytes (4 a pixel).
  std::size_t Bytes() const;
  std::size_t Count() const { return images_.size(); }
  // Whether the texture is one of the images held: its pixels never change while it is.
  bool HoldsTexture(const SDL_Texture* texture) const { return textures_.count(texture) != 0; }

 private:
  Image Load(const std::string& name);

  SDL_Renderer* renderer_;
  FileLayer& files_;
  std::filesystem::path artDir_;
  Log& log_;
  std::filesystem::path fallbackDir_;
  std::unordered_map<std::string, Image> images_;
  std::unordered_set<const SDL_Texture*> textures_;
  std::deque<std::string> queue_;
  std::unordered_set<std::string> queued_;
  std::size_t onDemand_ = 0;
  std::size_t decoded_ = 0;
  std::size_t released_ = 0;
  // SDL's software renderer: only there does an opaque interior draw faster apart.
  bool findInteriors_ = false;
};

}  // namespace lk
