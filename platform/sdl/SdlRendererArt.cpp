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

}  // namespace lk
