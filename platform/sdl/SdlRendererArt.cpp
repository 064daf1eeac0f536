// The renderer's copies of decoded art (sprites, UI images): on SDL's software renderer a large
// see-through image with an opaque interior (a panel's board, the house) is copied in pieces, the interior
// without blending and the border strips around it blended. The software renderer blends a copy pixel by
// pixel but copies straight faster (about 0.45 against 0.62-0.68 ns a pixel onto a 1280x720 RGB888 screen),
// and it copies a fully opaque pixel when blending, so the pixels are the same. A GPU renderer gains nothing
// from more draw calls and copies every image whole.
#include <algorithm>

#include <SDL.h>

#include "platform/sdl/OpaqueInterior.h"
#include "platform/sdl/SdlColour.h"
#include "platform/sdl/SdlRenderer.h"

namespace lk {

namespace {

// The least screen pixels of interior worth the four more copies of a split. Measured on a 1280x720 RGB888
// screen (panel_revive, the house, HUD frames and buttons, drawn at 0.25x to 1.04x their size): a split
// saves 0.25-0.3 ns a pixel of interior, scaled or not, and costs about 1.5 us more in all, so it only
// breaks even at about 4,000 pixels; at twice that it saves 2-3 us.
constexpr int kSplitMinPixels = 8192;

}  // namespace

void SdlRenderer::CopyArt(const TextureCache::Image& image, const Color& tint, SDL_BlendMode blend,
                          const SDL_FRect& dst, double angle, const SDL_FPoint& centre, SDL_RendererFlip flip,
                          const SDL_Rect* src) {
  const SDL_Color colour = ToSdl(tint);
  // A tint or a fade changes the interior's pixels too: only an unmodulated copy may leave it unblended.
  const bool plain = SameColour(colour, SDL_Color{255, 255, 255, 255});
  if (!software_ || image.inner.Empty() || blend != SDL_BLENDMODE_BLEND || angle != 0.0 || !plain) {
    Copy(image.texture, tint, blend, dst, angle, centre, flip, src);
    return;
  }
  // The play field is the window's output size, so SDL scales nothing; were it to (a logical size set by
  // hand), a piece's edges would land between screen pixels: the copy is drawn whole then.
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) {
    Copy(image.texture, tint, blend, dst, angle, centre, flip, src);
    return;
  }
  // The screen pixels the whole copy covers: SDL cuts its corner and its size to whole pixels toward zero.
  const PixelRect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                        static_cast<int>(dst.h)};
  const int texW = static_cast<int>(image.size.x);
  const int texH = static_cast<int>(image.size.y);
  PixelRect part{0, 0, texW, texH};
  if (src) {
    const int x0 = std::max(src->x, 0);
    const int y0 = std::max(src->y, 0);
    part = {x0, y0, std::min(src->x + src->w, texW) - x0, std::min(src->y + src->h, texH) - y0};
  }
  const CopyPieces split =
      SplitCopy(part, image.inner, whole, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0);
  // An interior shrunk to a few screen pixels saves less than the four more copies cost.
  const PixelRect& interior = split.pieces[0].dst;
  if (split.count == 0 || interior.w * interior.h < kSplitMinPixels) {
    Copy(image.texture, tint, blend, dst, angle, centre, flip, src);
    return;
  }
  for (int i = 0; i < split.count; ++i) {
    const CopyPiece& piece = split.pieces[i];
    const SDL_Rect texels{piece.src.x, piece.src.y, piece.src.w, piece.src.h};
    const SDL_FRect onScreen{static_cast<float>(piece.dst.x), static_cast<float>(piece.dst.y),
                             static_cast<float>(piece.dst.w), static_cast<float>(piece.dst.h)};
    Copy(image.texture, tint, piece.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, onScreen, 0.0,
         SDL_FPoint{0.0f, 0.0f}, flip, &texels);
  }
}

void SdlRenderer::KeepStretched(bool keep) {
  keepStretched_ = keep;
  if (!keep) stretched_.Clear();
}

void SdlRenderer::ReadyStretched() {
  stretchable_ = false;
  if (!software_ || !keepStretched_ || SDL_GetRenderTarget(renderer_) != nullptr) return;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  SDL_Rect viewport{};
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_RenderGetViewport(renderer_, &viewport);
  if (SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_) != 0) return;
  stretchable_ = scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 && viewport.y == 0 &&
                 viewport.w == outputW_ && viewport.h == outputH_;
}

void SdlRenderer::MakeStretched(bool levelDrawn) {
  if (software_ && keepStretched_ && SDL_GetRenderTarget(renderer_) == nullptr)
    stretched_.EndFrame(levelDrawn);
}

SDL_Texture* SdlRenderer::StretchedFor(const Call& call) {
  SDL_Rect part{};
  SDL_Rect at{};
  return StretchedKey(call, part, at) ? stretched_.Find(call.texture, part, at.w, at.h) : nullptr;
}

// SDL draws a copy from the whole stretched picture when it is turned or mirrored and blends (it stretches,
// then turns), or upright and either wholly inside the clip or partly off the screen (it stretches it whole
// and clips the stretched picture).
bool SdlRenderer::StretchedKey(const Call& call, SDL_Rect& part, SDL_Rect& at) const {
  if (call.kind != Call::Kind::Copy || !stretchable_) return false;
  if (!textures_.HoldsTexture(call.texture) || SDL_GetRenderTarget(renderer_) != nullptr) return false;
  // A whole turn unmirrored is a plain copy to SDL; anything else goes through its turning path.
  const bool turned = call.flip != SDL_FLIP_NONE || static_cast<int>(call.angle / 360) != call.angle / 360;
  // That path stretches the source with no blending or modulation into a surface of the drawn size, turns
  // that and blends the turned picture; only under another blend mode does it modulate before turning.
  if (turned && call.blend != SDL_BLENDMODE_BLEND) return false;
  part = SDL_Rect{};
  if (SDL_QueryTexture(call.texture, nullptr, nullptr, &part.w, &part.h) != 0) return false;
  if (call.part && !SDL_IntersectRect(&call.src, &part, &part)) return false;
  // Where SDL's software renderer puts the copy at scale 1: the rectangle truncated to whole pixels.
  at = SDL_Rect{static_cast<int>(call.dst.x), static_cast<int>(call.dst.y), static_cast<int>(call.dst.w),
                static_cast<int>(call.dst.h)};
  if (at.w <= 0 || at.h <= 0 || (at.w == part.w && at.h == part.h)) return false;
  if (static_cast<std::size_t>(at.w) * static_cast<std::size_t>(at.h) * 4 > ScaledCopies::kBudgetBytes / 4)
    return false;
  // A turned picture is clipped only as it is blended. SDL clips a plain scaled copy inside the screen by
  // stretching only the part the clip leaves (a picture a little different from the whole one cut); one
  // partly off the screen it stretches whole into a temporary and clips that.
  if (turned) return true;
  SDL_Rect clip{0, 0, outputW_, outputH_};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect set{};
    SDL_RenderGetClipRect(renderer_, &set);
    if (!SDL_IntersectRect(&set, &clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
  }
  SDL_Rect inside{};
  const bool whole = SDL_IntersectRect(&at, &clip, &inside) && SDL_RectEquals(&inside, &at);
  const bool offScreen = at.x < 0 || at.y < 0 || at.x + at.w > outputW_ || at.y + at.h > outputH_;
  return whole || offScreen;
}

}  // namespace lk
