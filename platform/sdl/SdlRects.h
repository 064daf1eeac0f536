// Whole-pixel rectangles of the pass beneath a cover: where a call may reach, what lies inside what.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlRenderer.h"

namespace lk {

// The side of a tile of the play field beneath a dimmer, in pixels: what something other than the backdrop
// touches is found a tile at a time (finer tiles blend less but issue more calls).
inline constexpr int kCoverTile = 32;
// Where every tile's sum of calls starts.
inline constexpr std::uint64_t kTileSeed = 0x7115EEDull;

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

// The pixels a call may touch, inside `limit`, one pixel wider all round for SDL's rounding of fractional
// rectangles; empty (w 0) when none (a clip touches none).
SDL_Rect Reach(const SdlRenderer::Call& call, const SDL_Rect& limit);

// Whether a clip cuts a call into just the pixels it would draw whole: a fill, or a copy at its texture's
// size, upright and unmirrored (SDL's software renderer blits those pixel for pixel; a scaled copy cut by a
// clip may step through its texture from another texel).
bool CutsCleanly(const SdlRenderer::Call& call);

// Everything of a call that decides its pixels, with the clip it is drawn under, as one number; and one
// step of summing such numbers up in order (a tile's calls in another order sum to another number).
std::uint64_t SignatureOf(const SdlRenderer::Call& call, const SDL_Rect& limit);
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value);

// Adds a call to the sums of the tiles it may reach (`columns` a row); a clip sets `limit`, the part of the
// field the calls after it are drawn in, instead.
void AddToSums(const SdlRenderer::Call& call, const SDL_Rect& field, int columns, SDL_Rect& limit,
               std::vector<std::uint64_t>& sums);

// Calls `f(index)` for each tile (row by row, `columns` a row) that a rectangle of pixels overlaps.
template <class F>
void ForEachTile(const SDL_Rect& r, int columns, F f) {
  for (int row = r.y / kCoverTile; row <= (r.y + r.h - 1) / kCoverTile; ++row) {
    for (int column = r.x / kCoverTile; column <= (r.x + r.w - 1) / kCoverTile; ++column)
      f(static_cast<std::size_t>(row * columns + column));
  }
}

// The group a tile belongs to, in a forest of tiles joined into groups (`parent`: each tile's parent, a
// group's first tile its own), the path to it shortened on the way.
inline int GroupOf(std::vector<int>& parent, int tile) {
  while (parent[static_cast<std::size_t>(tile)] != tile) {
    int& up = parent[static_cast<std::size_t>(tile)];
    up = parent[static_cast<std::size_t>(up)];
    tile = up;
  }
  return tile;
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
