#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/sdl/AssetName.h"

namespace lk {

TextureCache::TextureCache(SDL_Renderer* renderer, FileLayer& files, std::filesystem::path artDir, Log& log)
    : renderer_(renderer), files_(files), artDir_(std::move(artDir)), log_(log) {}

TextureCache::~TextureCache() {
  for (auto& [name, image] : images_) {
    if (image.texture) SDL_DestroyTexture(image.texture);
  }
}

const TextureCache::Image& TextureCache::Get(const std::string& name) {
  auto it = images_.find(name);
  if (it == images_.end()) it = images_.emplace(name, Load(name)).first;
  return it->second;
}

TextureCache::Image TextureCache::Load(const std::string& name) {
  if (!IsPlainAssetName(name)) {
    log_.Warning("image \"" + name + "\" is not a plain sprite name; it is not drawn");
    return {};
  }
  const std::filesystem::path file = artDir_ / (name + ".png");
  const std::optional<std::string> data = files_.ReadFile(file);
  if (!data) {
    log_.Warning("image \"" + name + "\": cannot read " + file.string() + "; it is not drawn");
    return {};
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
  SDL_Texture* texture = rw ? IMG_LoadTexture_RW(renderer_, rw, 1) : nullptr;
  if (!texture) {
    log_.Warning("image \"" + name + "\": " + file.string() + " is not a readable image (" + IMG_GetError() +
                 "); it is not drawn");
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  int w = 0;
  int h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return {texture, {static_cast<float>(w), static_cast<float>(h)}};
}

}  // namespace lk
