#include "platform/sdl/SdlScaledCopies.h"

#include <algorithm>
#include <functional>

namespace lk {

std::size_t ScaledCopies::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<const void*>()(key.source);
  for (const int value : {key.part.x, key.part.y, key.part.w, key.part.h, key.w, key.h})
    hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(value));
  return hash;
}

ScaledCopies::ScaledCopies(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

ScaledCopies::~ScaledCopies() {
  Clear();
}

SDL_Texture* ScaledCopies::Find(SDL_Texture* source, const SDL_Rect& part, int w, int h) {
  const Key key{source, part, w, h};
  if (const auto it = copies_.find(key); it != copies_.end()) {
    it->second.used = aged_;
    return it->second.texture;
  }
  const auto [it, added] = missed_.try_emplace(key, Miss{frame_, 1});
  Miss& miss = it->second;
  if (!added && miss.last != frame_) {
    miss.run = miss.last + 1 == frame_ ? miss.run + 1 : 1;
    miss.last = frame_;
  }
  return nullptr;
}

void ScaledCopies::EndFrame(bool ages) {
  if (ages) ++aged_;
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.used + kKeptFrames < aged_) {
      SDL_DestroyTexture(it->second.texture);
      bytes_ -= it->second.bytes;
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
  // Made a share a frame, so that art coming in all at once (a panel, a level's first frame) spreads its
  // making over a few frames; a copy larger than the share is made alone.
  std::size_t pixels = 0;
  for (auto it = missed_.begin(); it != missed_.end();) {
    const Miss miss = it->second;
    // Not missed in this frame: a size of the past. Missed in this frame and the one before: made for the
    // frames to come, or kept wanted while this frame's share is spent.
    if (miss.last != frame_) {
      it = missed_.erase(it);
      continue;
    }
    const Key& key = it->first;
    const std::size_t size = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
    if (miss.run < 2 || (pixels > 0 && pixels + size > kPixelsPerFrame)) {
      ++it;
      continue;
    }
    if (bytes_ + size * 4 <= budget_) {
      if (SDL_Texture* texture = Make(key)) {
        copies_.emplace(key, Copy{texture, size * 4, aged_});
        bytes_ += size * 4;
        pixels += size;
        ++made_;
      }
    }
    it = missed_.erase(it);
  }
  ++frame_;
}

SDL_Texture* ScaledCopies::Make(const Key& key) {
  Uint32 format = 0;
  if (SDL_QueryTexture(key.source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
  if (!texture) return nullptr;
  // SDL stretches a copy with no blending and no modulation straight into the target, with the very
  // stretch it makes its temporary of for a blended one; the drawing sets the source's modes again.
  SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(key.source, 255, 255, 255);
  SDL_SetTextureAlphaMod(key.source, 255);
  bool made = SDL_SetRenderTarget(renderer_, texture) == 0;
  made = made && SDL_RenderCopy(renderer_, key.source, &key.part, nullptr) == 0;
  made = SDL_SetRenderTarget(renderer_, nullptr) == 0 && made;
  if (!made) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

void ScaledCopies::Clear() {
  for (auto& [key, copy] : copies_)
    SDL_DestroyTexture(copy.texture);
  copies_.clear();
  missed_.clear();
  bytes_ = 0;
}

}  // namespace lk
