// Whole-pixel rectangles of the pass beneath a cover: where a call may reach, what lies inside what.
#pragma once

#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlRenderer.h"

namespace lk {

// The side of a tile of the play field beneath a dimmer, in pixels: what something other than the backdrop
// touches is found a tile at a time (finer tiles blend less but issue more calls).
inline constexpr int kCoverTile = 32;

// The part of the play field a call drawn under `clip` may reach (the whole field when there is none).
inline SDL_Rect ClipLimit(const SdlRenderer::Call& clip, const SDL_Rect& field) {
  SDL_Rect limit = field;
  if (clip.clipped && !SDL_IntersectRect(&clip.clip, &field, &limit)) limit = SDL_Rect{0, 0, 0, 0};
  return limit;
}

// Whether `inner` lies wholly inside a non-empty `outer`.
inline bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return outer.w > 0 && outer.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// The tiles of a grid (`columns` x `rows`, row by row) that are of one kind, as rectangles of pixels of a
// field `width` x `height`: runs along each row of tiles, a run joined with the one of the row above when
// both span the same columns.
std::vector<SDL_Rect> Runs(const std::vector<char>& tiles, int columns, int rows, char kind, int width,
                           int height);

inline SDL_FRect ToFloat(const SDL_Rect& r) {
  return SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                   static_cast<float>(r.h)};
}

}  // namespace lk
