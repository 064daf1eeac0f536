/*
 * Turns image names into renderer textures and keeps each result, failures included, in one map,
 * so a name is not loaded again while its entry stays. Get, Decode and DecodeNext all go through
 * Load and differ in what triggers them; Queue fills a waiting list that DecodeNext works off one
 * image per call. KeepOnly removes entries and destroys their textures, so a reference or texture
 * obtained from Get must not be used past a KeepOnly that leaves its name out.
 */
#include "platform/sdl/TextureCache.h"

#include <cstdint>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/sdl/AssetName.h"

namespace lk {

namespace {

// True when no pixel of an ARGB8888 surface lets anything show through.
bool IsOpaque(SDL_Surface& surface) {
  if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
  bool opaque = true;
  for (int y = 0; y < surface.h && opaque; ++y) {
    // Rows are stepped by the pitch, in bytes, because SDL may pad a row beyond w * 4.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  return opaque;
}

// True when every pixel of an ARGB8888 surface has the same colour, which goes into `colour`.
bool IsSolid(SDL_Surface& surface, SDL_Color& colour) {
  // Without a pixel there is no first one to compare with, and `colour` stays as it was.
  if (surface.w < 1 || surface.h < 1) return false;
  if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
  const Uint32 first = *static_cast<const Uint32*>(surface.pixels);
  bool solid = true;
  for (int y = 0; y < surface.h && solid; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if (row[x] != first) {
        solid = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  // The shifts unpack ARGB8888: 0xFF3366CC gives red 0x33, green 0x66, blue 0xCC and alpha 0xFF.
  // This is written for mixed images too, so it means something only when the result is true.
  colour = {static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8), static_cast<Uint8>(first),
            static_cast<Uint8>(first >> 24)};
  return solid;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, FileLayer& files, std::filesystem::path artDir, Log& log,
                           std::filesystem::path fallbackDir)
    : renderer_(renderer),
      files_(files),
      artDir_(std::move(artDir)),
      log_(log),
      fallbackDir_(std::move(fallbackDir)) {
  SDL_RendererInfo info;
  findInteriors_ =
      renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Must run while the renderer still exists, since destroying an SDL renderer frees its textures as
// well.
TextureCache::~TextureCache() {
  for (auto& [name, image] : images_) {
    if (image.texture) SDL_DestroyTexture(image.texture);
  }
}

const TextureCache::Image& TextureCache::Get(const std::string& name) {
  auto it = images_.find(name);
  if (it == images_.end()) {
    // A name still waiting in the queue counts too; DecodeNext later finds it held and skips it.
    ++onDemand_;
    it = images_.emplace(name, Load(name)).first;
  }
  return it->second;
}

void TextureCache::Decode(const std::string& name) {
  if (images_.count(name)) return;
  images_.emplace(name, Load(name));
}

void TextureCache::Queue(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // The insert doubles as the duplicate test: {a, b, a} with b held queues a once.
    if (images_.count(name) || !queued_.insert(name).second) continue;
    queue_.push_back(name);
  }
}

// True means one load was tried, even if it failed; names already held are skipped without using
// up the call.
bool TextureCache::DecodeNext() {
  while (!queue_.empty()) {
    std::string name = std::move(queue_.front());
    queue_.pop_front();
    queued_.erase(name);
    // Taken meanwhile by Get: nothing left to do for it.
    if (images_.count(name)) continue;
    images_.emplace(name, Load(name));
    return true;
  }
  return false;
}

void TextureCache::KeepOnly(const std::unordered_set<std::string>& names) {
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.texture && !names.count(it->first)) {
      // Forgotten together with its entry, since a later texture may get the same address.
      textures_.erase(it->second.texture);
      SDL_DestroyTexture(it->second.texture);
      ++released_;
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
  // Both are trimmed by the same test, so the set keeps matching the queue.
  std::erase_if(queue_, [&](const std::string& name) { return !names.count(name); });
  std::erase_if(queued_, [&](const std::string& name) { return !names.count(name); });
}

std::size_t TextureCache::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, image] : images_) {
    if (image.texture)
      bytes += static_cast<std::size_t>(image.size.x) * static_cast<std::size_t>(image.size.y) * 4;
  }
  return bytes;
}

TextureCache::Image TextureCache::Load(const std::string& name) {
  ++decoded_;
  if (!IsPlainAssetName(name)) {
    log_.Warning("image \"" + name + "\" is not a plain sprite name; it is not drawn");
    return {};
  }
  std::filesystem::path file = artDir_ / (name + ".png");
  std::string elsewhere;
  // When neither folder has the picture, `file` stays the art folder's path and the warning below
  // names both places.
  if (!fallbackDir_.empty() && !files_.Exists(file)) {
    const std::filesystem::path fallback = fallbackDir_ / (name + ".png");
    if (files_.Exists(fallback))
      file = fallback;
    else
      elsewhere = " (nor " + fallback.string() + ")";
  }
  const std::optional<std::string> data = files_.ReadFile(file);
  if (!data) {
    log_.Warning("image \"" + name + "\": cannot read " + file.string() + elsewhere + "; it is not drawn");
    return {};
  }
  // The stream reads straight from `data`, which has to outlive the decoding; the 1 makes
  // IMG_Load_RW close the stream.
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
  SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  SDL_Surface* pixels = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (decoded) SDL_FreeSurface(decoded);
  SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
  if (!texture) {
    if (pixels) SDL_FreeSurface(pixels);
    log_.Warning("image \"" + name + "\": " + file.string() + " is not a readable image (" + IMG_GetError() +
                 "); it is not drawn");
    return {};
  }
  Image image;
  image.texture = texture;
  image.size = {static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
  image.opaque = IsOpaque(*pixels);
  image.solid = IsSolid(*pixels, image.colour);
  if (findInteriors_ && !image.opaque && !image.solid) {
    if (SDL_MUSTLOCK(pixels)) SDL_LockSurface(pixels);
    // The pitch is turned from bytes into 4-byte pixels.
    image.inner = OpaqueInterior(static_cast<const std::uint32_t*>(pixels->pixels), pixels->w, pixels->h,
                                 pixels->pitch / 4);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
  }
  SDL_FreeSurface(pixels);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures_.insert(texture);
  return image;
}

}  // namespace lk
