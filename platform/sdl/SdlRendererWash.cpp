// The renderer's large see-through boxes: the textures of one colour that a panel's dimmer is copied from
// (SDL's software renderer blends a copy at a texture alpha several times faster than a blended fill), and
// the colours they and the dimmed backdrops are made for when a scene arrives. The frame's order and the
// world are SdlRenderer.cpp, the UI SdlRendererUi.cpp, the pass beneath a dimmer SdlRendererCover.cpp.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include <SDL.h>

#include <glm/common.hpp>

#include "platform/Engine.h"
#include "platform/sdl/SdlColour.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"

namespace lk {

bool SdlRenderer::FillWash(Wash& wash, SDL_Color color) {
  void* pixels = nullptr;
  int pitch = 0;
  if (!wash.texture || SDL_LockTexture(wash.texture, nullptr, &pixels, &pitch) != 0) return false;
  const Uint32 pixel = 0xFF000000u | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
  for (int y = 0; y < washH_; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    std::fill(row, row + washW_, pixel);
  }
  SDL_UnlockTexture(wash.texture);
  wash.colour = {color.r, color.g, color.b, 255};
  ++washFills_;
  return true;
}

void SdlRenderer::ReadyWashes() {
  EnsureWash();
  if (!washes_[0].texture) return;
  const float screenArea = static_cast<float>(washW_) * static_cast<float>(washH_);
  // The colours of the large see-through boxes of the screen canvases, shown or hidden, in scene order.
  std::vector<SDL_Color> colours;
  // Of those, the ones dark enough that a snapshot is made beneath them (a panel's dimmer), alpha included.
  std::vector<SDL_Color> dimmers;
  UiLayout layout;
  engine_.ForEachObject([&](Object& object) {
    if (colours.size() == washes_.size() || object.IsRemoved()) return;
    for (const UiImage* image : object.GetComponents<UiImage>()) {
      if (image->fillMethod == FillMethod::Radial) continue;
      const std::optional<SDL_Color> flat = FlatColour(*image);
      if (!flat) continue;
      const SDL_Color colour = *flat;
      if (colour.a == 0 || colour.a == 255) continue;
      const UiFrame& frame = layout.Of(object);
      if (!frame.canvas || frame.canvas->InWorld()) continue;
      const glm::vec2 size = glm::abs(frame.canvas->CanvasToScreen(frame.rect.max) -
                                      frame.canvas->CanvasToScreen(frame.rect.min));
      if (std::min(size.x, static_cast<float>(washW_)) * std::min(size.y, static_cast<float>(washH_)) * 8.0f <
          screenArea) {
        continue;
      }
      const auto same = [&](SDL_Color c) { return SameRgb(c, colour); };
      if (std::none_of(colours.begin(), colours.end(), same)) colours.push_back(colour);
      const auto sameAlpha = [&](SDL_Color c) { return SameColour(c, colour); };
      if (1.0f - static_cast<float>(colour.a) / 255.0f <= kSnapshotShare && dimmers.size() < dimmed_.size() &&
          std::none_of(dimmers.begin(), dimmers.end(), sameAlpha)) {
        dimmers.push_back(colour);
      }
    }
  });
  for (std::size_t i = 0; i < dimmed_.size(); ++i) {
    const SDL_Color wanted = i < dimmers.size() ? dimmers[i] : SDL_Color{0, 0, 0, 0};
    DimmedBackdrop& dimmed = dimmed_[i];
    if (SameColour(dimmed.colour, wanted)) continue;
    dimmed.colour = wanted;
    dimmed.backdrop = nullptr;
    dimmed.bands = 0;
  }
  // The dimmed backdrops' textures are made and touched now, not in the frame that starts making one.
  for (DimmedBackdrop& dimmed : dimmed_) {
    if (!software_ || dimmed.colour.a == 0 || dimmed.texture) continue;
    dimmed.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, washW_, washH_);
    if (dimmed.texture && SDL_SetRenderTarget(renderer_, dimmed.texture) == 0) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_SetRenderTarget(renderer_, nullptr);
    }
  }
  // Each colour no texture holds yet goes into one that holds none of them.
  for (const SDL_Color colour : colours) {
    if (WashOf(colour)) continue;
    for (Wash& wash : washes_) {
      const bool wanted = std::any_of(colours.begin(), colours.end(), [&](SDL_Color c) {
        return wash.colour.a != 0 && SameRgb(wash.colour, c);
      });
      if (wanted) continue;
      FillWash(wash, colour);
      break;
    }
  }
}

void SdlRenderer::FillBox(SDL_Color color, const SDL_FRect& rect) {
  int screenW = 0;
  int screenH = 0;
  SDL_RenderGetLogicalSize(renderer_, &screenW, &screenH);
  // The pixels a fill covers: SDL cuts a rectangle's corner and size to whole pixels, toward zero.
  const int x0 = std::max(static_cast<int>(rect.x), 0);
  const int y0 = std::max(static_cast<int>(rect.y), 0);
  const int x1 = std::min(static_cast<int>(rect.x) + static_cast<int>(rect.w), screenW);
  const int y1 = std::min(static_cast<int>(rect.y) + static_cast<int>(rect.h), screenH);
  const int w = x1 - x0;
  const int h = y1 - y0;
  // Opaque and small boxes are filled: a plain fill is as fast as it gets there.
  if (color.a == 255 || w <= 0 || h <= 0 || w * h * 8 < screenW * screenH) {
    Fill(color, rect);
    return;
  }
  // A copy of opaque pixels at a texture alpha takes SDL's fast blend of whole pixels; a blended fill goes
  // pixel by pixel through the general formula. The two round differently by at most two levels.
  EnsureWash();
  if (!washes_[0].texture || w > washW_ || h > washH_) {
    Fill(color, rect);
    return;
  }
  Wash* wash = WashOf(color);
  if (!wash) {
    // The one used longest ago takes the new colour; a deferred call may still copy its old one.
    if (deferred_) deferBroken_ = true;
    wash = std::min_element(washes_.begin(), washes_.end(),
                            [](const Wash& a, const Wash& b) { return a.used < b.used; });
    if (!FillWash(*wash, color)) {
      Fill(color, rect);
      return;
    }
  }
  wash->used = ++washUses_;
  const SDL_Rect src{0, 0, w, h};
  const SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                      static_cast<float>(h)};
  Copy(wash->texture, Color{1.0f, 1.0f, 1.0f, static_cast<float>(color.a) / 255.0f}, SDL_BLENDMODE_BLEND, dst,
       0.0, SDL_FPoint{0.0f, 0.0f}, SDL_FLIP_NONE, &src);
}

void SdlRenderer::EnsureWash() {
  int w = 0;
  int h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0 || (washes_[0].texture && w == washW_ && h == washH_)) return;
  washW_ = w;
  washH_ = h;
  // The dimmed backdrops are of the old size: made anew.
  for (DimmedBackdrop& dimmed : dimmed_) {
    if (dimmed.texture) SDL_DestroyTexture(dimmed.texture);
    dimmed.texture = nullptr;
    dimmed.backdrop = nullptr;
    dimmed.bands = 0;
  }
  for (Wash& wash : washes_) {
    if (wash.texture) SDL_DestroyTexture(wash.texture);
    wash = Wash{};
    wash.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // Touched once now, so that the panel that first needs it does not pay for fresh memory.
    void* pixels = nullptr;
    int pitch = 0;
    if (wash.texture && SDL_LockTexture(wash.texture, nullptr, &pixels, &pitch) == 0) {
      std::memset(pixels, 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h));
      SDL_UnlockTexture(wash.texture);
    }
  }
  // The snapshot beneath a stack of see-through dimmers is of the old size too; it is made again by the first
  // frame of such a stack (the game's panels and loaders make none).
  if (snapshot_) SDL_DestroyTexture(snapshot_);
  snapshot_ = nullptr;
  snapshotW_ = 0;
  snapshotH_ = 0;
  snapshotOf_ = Cover{};
  snapshotHole_ = SDL_Rect{0, 0, 0, 0};
  // The dimmed backdrops are made here too, on the software renderer where they serve:
  // SDL clears a texture's pixels when it makes one (3.7 MB at 1280x720), which a frame of play should not
  // pay for.
  if (!software_) return;
  const auto made = [&] {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Written once now, so that its memory is the process's before a frame draws into it.
    if (texture && SDL_SetRenderTarget(renderer_, texture) == 0) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_SetRenderTarget(renderer_, nullptr);
    }
    return texture;
  };
  for (DimmedBackdrop& dimmed : dimmed_)
    dimmed.texture = made();
}

SdlRenderer::Wash* SdlRenderer::WashOf(SDL_Color color) {
  for (Wash& wash : washes_) {
    if (wash.colour.a != 0 && SameRgb(wash.colour, color)) return &wash;
  }
  return nullptr;
}

}  // namespace lk
