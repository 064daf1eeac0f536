/*
 * Opens fonts on demand and keeps two caches: file bytes by name, and open fonts by name and pixel
 * size. Get looks in the second, then opens from the bytes Data supplies. Failures are cached as
 * null too, so neither the read nor its warning is repeated.
 */
#include "platform/sdl/FontCache.h"

#include <algorithm>
#include <set>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/sdl/AssetName.h"

namespace lk {

FontCache::FontCache(FileLayer& files, std::filesystem::path fontsDir, Log& log)
    : files_(files), fontsDir_(std::move(fontsDir)), log_(log) {}

FontCache::~FontCache() {
  // A font that stands in for one that cannot be had is listed under both names: close each once.
  std::set<TTF_Font*> open;
  for (auto& [key, font] : fonts_) {
    if (font) open.insert(font);
  }
  // The bytes in data_ are still alive here, since members go only after this body; the open fonts
  // read from them.
  for (TTF_Font* font : open)
    TTF_CloseFont(font);
}

const std::string* FontCache::Data(const std::string& name) {
  auto it = data_.find(name);
  if (it != data_.end()) return it->second.get();
  std::unique_ptr<std::string> bytes;
  if (IsPlainAssetName(name)) {
    if (std::optional<std::string> read = files_.ReadFile(fontsDir_ / (name + ".ttf")))
      bytes = std::make_unique<std::string>(std::move(*read));
  }
  if (!bytes) {
    log_.Warning("font \"" + name + "\": cannot read " + (fontsDir_ / (name + ".ttf")).string() +
                 (name == kDefaultFont ? "; text is not drawn" : "; using " + std::string(kDefaultFont)));
  }
  return data_.emplace(name, std::move(bytes)).first->second.get();
}

TTF_Font* FontCache::Get(const std::string& requested, int pixelSize) {
  const std::string name = requested.empty() ? kDefaultFont : requested;
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const auto key = std::make_pair(name, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (const std::string* bytes = Data(name)) {
    // SDL does not copy this memory, so the bytes must outlive the font.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands `rw` to SDL_ttf, which closes it even when opening fails.
    font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) log_.Warning("font \"" + name + "\" cannot be opened: " + TTF_GetError());
  }
  // Recurses once at most, as the inner call asks for the default itself.
  if (!font && name != kDefaultFont) font = Get(kDefaultFont, pixelSize);
  fonts_[key] = font;
  return font;
}

}  // namespace lk
