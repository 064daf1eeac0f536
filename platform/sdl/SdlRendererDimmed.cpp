// The pass beneath a panel's dimmer drawn knowing the whole of it, on SDL's software renderer, and the
// dimmed backdrops it takes its tiles from. The cover's frame is SdlRendererCover.cpp.
//
// A panel's dimmer over the level is a blend of the whole play field, the most costly call of the frame on
// SDL's software renderer (0.55 ms at 1280x720), while most of the field shows nothing but the level's
// backdrop beneath it and the panel's board hides the middle. So the frame's calls are collected before any
// is issued: what the board's opaque middle hides is left out, the tiles that nothing but the backdrop
// touches get a copy of the backdrop with the dimmer already blended over it (made a band a frame while the
// backdrop shows), and only the other tiles get the backdrop, what lies over it, and the dimmer's blend. Per
// pixel it is the same work in the same order as drawing the pass and then the dimmer, so the pixels are the
// same to the byte.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlColour.h"
#include "platform/sdl/SdlRects.h"
#include "platform/sdl/SdlRenderer.h"

namespace lk {

SDL_Rect Reach(const SdlRenderer::Call& call, const SDL_Rect& limit) {
  using Kind = SdlRenderer::Call::Kind;
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  if (call.kind == Kind::Clear) return limit;
  if (call.kind == Kind::Fill || call.kind == Kind::Copy) {
    x0 = call.dst.x;
    y0 = call.dst.y;
    x1 = call.dst.x + call.dst.w;
    y1 = call.dst.y + call.dst.h;
    if (call.kind == Kind::Copy && call.angle != 0.0) {
      // A turned copy: the box around its four corners turned about its centre (screen y down, clockwise).
      const double radians = call.angle * 3.14159265358979 / 180.0;
      const auto c = static_cast<float>(std::cos(radians));
      const auto s = static_cast<float>(std::sin(radians));
      const float cx = call.dst.x + call.centre.x;
      const float cy = call.dst.y + call.centre.y;
      x0 = y0 = 1e30f;
      x1 = y1 = -1e30f;
      for (const auto& [px, py] :
           {std::pair{call.dst.x, call.dst.y}, std::pair{call.dst.x + call.dst.w, call.dst.y},
            std::pair{call.dst.x, call.dst.y + call.dst.h},
            std::pair{call.dst.x + call.dst.w, call.dst.y + call.dst.h}}) {
        const float dx = px - cx;
        const float dy = py - cy;
        const float x = cx + dx * c - dy * s;
        const float y = cy + dx * s + dy * c;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  } else if (call.kind == Kind::Geometry) {
    if (call.vertices.empty()) return SDL_Rect{0, 0, 0, 0};
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (const SDL_Vertex& vertex : call.vertices) {
      x0 = std::min(x0, vertex.position.x);
      y0 = std::min(y0, vertex.position.y);
      x1 = std::max(x1, vertex.position.x);
      y1 = std::max(y1, vertex.position.y);
    }
  } else {
    return SDL_Rect{0, 0, 0, 0};
  }
  // Far outside the field (or not a number) is nothing; the comparisons below keep the casts in range.
  if (!(x1 > x0) || !(y1 > y0)) return SDL_Rect{0, 0, 0, 0};
  const auto clampTo = [](float v, int lo, int hi) {
    return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
  };
  const int left = clampTo(std::floor(x0) - 1.0f, limit.x, limit.x + limit.w);
  const int top = clampTo(std::floor(y0) - 1.0f, limit.y, limit.y + limit.h);
  const int right = clampTo(std::ceil(x1) + 1.0f, limit.x, limit.x + limit.w);
  const int bottom = clampTo(std::ceil(y1) + 1.0f, limit.y, limit.y + limit.h);
  if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{left, top, right - left, bottom - top};
}

bool CutsCleanly(const SdlRenderer::Call& call) {
  using Kind = SdlRenderer::Call::Kind;
  if (call.kind == Kind::Fill) return true;
  if (call.kind != Kind::Copy || call.angle != 0.0 || call.flip != SDL_FLIP_NONE) return false;
  int w = 0;
  int h = 0;
  if (call.part) {
    w = call.src.w;
    h = call.src.h;
  } else if (SDL_QueryTexture(call.texture, nullptr, nullptr, &w, &h) != 0) {
    return false;
  }
  return static_cast<int>(call.dst.w) == w && static_cast<int>(call.dst.h) == h;
}

std::vector<SDL_Rect> Runs(const std::vector<char>& tiles, int columns, int rows, char kind, int width,
                           int height) {
  std::vector<SDL_Rect> rects;
  // The rectangles still open at the row above: index into `rects`.
  std::vector<std::size_t> open;
  std::vector<std::size_t> next;
  for (int row = 0; row < rows; ++row) {
    next.clear();
    const int y = row * kCoverTile;
    const int h = std::min(kCoverTile, height - y);
    for (int column = 0; column < columns;) {
      if (tiles[static_cast<std::size_t>(row * columns + column)] != kind) {
        ++column;
        continue;
      }
      int end = column;
      while (end < columns && tiles[static_cast<std::size_t>(row * columns + end)] == kind)
        ++end;
      const int x = column * kCoverTile;
      const int w = std::min(end * kCoverTile, width) - x;
      const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
        return rects[i].x == x && rects[i].w == w && rects[i].y + rects[i].h == y;
      });
      if (above != open.end()) {
        rects[*above].h += h;
        next.push_back(*above);
      } else {
        rects.push_back(SDL_Rect{x, y, w, h});
        next.push_back(rects.size() - 1);
      }
      column = end;
    }
    open.swap(next);
  }
  return rects;
}

bool SdlRenderer::IsBackdrop(const Call& call) const {
  if (call.kind != Call::Kind::Copy || call.blend != SDL_BLENDMODE_NONE || call.angle != 0.0 ||
      call.flip != SDL_FLIP_NONE || !SameColour(call.color, SDL_Color{255, 255, 255, 255}) ||
      call.texture == snapshot_ || washW_ <= 0 || call.dst.x != 0.0f || call.dst.y != 0.0f ||
      call.dst.w != static_cast<float>(washW_) || call.dst.h != static_cast<float>(washH_)) {
    return false;
  }
  for (const DimmedBackdrop& dimmed : dimmed_) {
    if (call.texture == dimmed.texture) return false;
  }
  // Drawn at its own size, so that any part of it is a plain copy of the same pixels.
  int w = 0;
  int h = 0;
  if (SDL_QueryTexture(call.texture, nullptr, nullptr, &w, &h) != 0) return false;
  const SDL_Rect part = call.part ? call.src : SDL_Rect{0, 0, w, h};
  return part.w == washW_ && part.h == washH_ && part.x >= 0 && part.y >= 0 && part.x + part.w <= w &&
         part.y + part.h <= h;
}

bool SdlRenderer::DrawDimmedBeneath(const std::vector<Call>& calls, const Cover& cover,
                                    const SDL_Rect& hidden, const std::vector<Call>* above) {
  if (!software_ || cover.width != washW_ || cover.height != washH_) return false;
  // The last backdrop of the pass, unclipped: everything before it is hidden.
  std::size_t backdrop = calls.size();
  bool clipped = false;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind == Call::Kind::Clip) clipped = calls[i].clipped;
    if (!clipped && IsBackdrop(calls[i])) backdrop = i;
  }
  if (backdrop == calls.size()) return false;
  const Call& base = calls[backdrop];
  const SDL_Rect part = base.part ? base.src : SDL_Rect{0, 0, washW_, washH_};
  const auto ready = std::find_if(dimmed_.begin(), dimmed_.end(), [&](const DimmedBackdrop& dimmed) {
    return dimmed.texture && dimmed.bands == kDimmedBands && SameColour(dimmed.colour, cover.colour) &&
           dimmed.backdrop == base.texture && dimmed.part.x == part.x && dimmed.part.y == part.y;
  });
  Wash* wash = WashOf(cover.colour);
  if (ready == dimmed_.end() || !wash) return false;

  // The tiles that something drawn after the backdrop may touch, inside the clip it is drawn under; the
  // tiles under the opaque board drawn over the cover are drawn by nothing.
  using Tiles = DimmedTiles;
  DimmedTiles pass;
  pass.columns = (washW_ + kCoverTile - 1) / kCoverTile;
  pass.rows = (washH_ + kCoverTile - 1) / kCoverTile;
  const int columns = pass.columns;
  pass.tiles.assign(static_cast<std::size_t>(columns * pass.rows), Tiles::kPlain);
  for (int row = 0; row < pass.rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const SDL_Rect tile{column * kCoverTile, row * kCoverTile,
                          std::min(kCoverTile, washW_ - column * kCoverTile),
                          std::min(kCoverTile, washH_ - row * kCoverTile)};
      if (Inside(tile, hidden)) pass.tiles[static_cast<std::size_t>(row * columns + column)] = Tiles::kHidden;
    }
  }
  // The calls after the backdrop that may show: not wholly under the board.
  const SDL_Rect field{0, 0, washW_, washH_};
  SDL_Rect limit = field;
  for (std::size_t i = backdrop + 1; i < calls.size(); ++i) {
    const Call& call = calls[i];
    if (call.kind == Call::Kind::Clip) {
      limit = ClipLimit(call, field);
      pass.shown.push_back(&call);
      pass.reach.push_back(limit);
      pass.first.push_back(-1);
      pass.local.push_back(0);
      continue;
    }
    const SDL_Rect reach = Reach(call, limit);
    if (reach.w <= 0 || reach.h <= 0 || Inside(reach, hidden)) continue;
    // Some pixel of it lies outside the board's rectangle, so some tile of it is not hidden.
    int first = -1;
    ForEachTile(reach, columns, [&](std::size_t index) {
      char& tile = pass.tiles[index];
      if (tile == Tiles::kPlain) tile = Tiles::kDirect;
      if (tile != Tiles::kHidden && first < 0) first = static_cast<int>(index);
    });
    pass.shown.push_back(&call);
    pass.reach.push_back(reach);
    pass.first.push_back(first);
    pass.local.push_back(static_cast<char>(CutsCleanly(call)));
  }
  // The calls over the dimmer, when this frame draws them too: under the board as well.
  pass.aboveFrom = pass.shown.size();
  if (above) {
    limit = field;
    for (const Call& call : *above) {
      SDL_Rect reach = limit;
      if (call.kind == Call::Kind::Clip) {
        limit = ClipLimit(call, field);
        reach = limit;
      } else {
        reach = Reach(call, limit);
        if (reach.w <= 0 || reach.h <= 0) continue;
      }
      pass.shown.push_back(&call);
      pass.reach.push_back(reach);
      pass.first.push_back(
          call.kind == Call::Kind::Clip ? -1 : (reach.y / kCoverTile) * columns + reach.x / kCoverTile);
      pass.local.push_back(static_cast<char>(call.kind != Call::Kind::Clip && CutsCleanly(call)));
    }
    SortKeptTiles(pass, calls, cover);
    SortDirectTiles(pass);
    SortOverTiles(pass);
  }
  wash->used = ++washUses_;

  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  Clip(nullptr);
  for (const SDL_Rect& r : Runs(pass.tiles, columns, pass.rows, Tiles::kPlain, washW_, washH_))
    Copy(ready->texture, white, SDL_BLENDMODE_NONE, ToFloat(r), 0.0, SDL_FPoint{0.0f, 0.0f}, SDL_FLIP_NONE,
         &r);
  DrawTiles(pass, Tiles::kDirect, base, part, wash->texture, cover.colour.a);
  // The level of the frame before, where it stands as it was: only dimmed.
  WashOver(Runs(pass.tiles, columns, pass.rows, Tiles::kReused, washW_, washH_), wash->texture,
           cover.colour.a);
  if (above) {
    DrawAbove(pass);
    if (trackable_) {
      // What the screen shows now, for the next frame; what is drawn after (the overlay canvases) adds to it.
      tracked_ = pass.content;
      trackLimit_ = field;
      tracking_ = true;
      trackingDimmed_ = true;
    }
  }
  return true;
}

void SdlRenderer::ReadyDimmedBackdrops() {
  if (!software_ || !frameBackdrop_.texture || washW_ <= 0) return;
  const Call& base = frameBackdrop_;
  const SDL_Rect part = base.part ? base.src : SDL_Rect{0, 0, washW_, washH_};
  for (DimmedBackdrop& dimmed : dimmed_) {
    if (dimmed.colour.a == 0) continue;
    if (dimmed.backdrop != base.texture || dimmed.part.x != part.x || dimmed.part.y != part.y) {
      dimmed.backdrop = base.texture;
      dimmed.part = part;
      dimmed.bands = 0;
    }
    if (dimmed.bands == kDimmedBands) continue;
    Wash* wash = WashOf(dimmed.colour);
    if (!wash) return;
    if (!dimmed.texture) {
      dimmed.texture =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, washW_, washH_);
      if (!dimmed.texture) return;
    }
    // One band a frame: the backdrop, then the dimmer over it, as a frame under the panel would draw them.
    if (SDL_SetRenderTarget(renderer_, dimmed.texture) != 0) return;
    const int top = washH_ * dimmed.bands / kDimmedBands;
    const int bottom = washH_ * (dimmed.bands + 1) / kDimmedBands;
    const SDL_Rect band{0, top, washW_, bottom - top};
    const SDL_FRect bandAt{0.0f, static_cast<float>(top), static_cast<float>(washW_),
                           static_cast<float>(bottom - top)};
    Call copy = base;
    copy.part = true;
    copy.src = SDL_Rect{part.x, part.y + top, washW_, bottom - top};
    copy.dst = bandAt;
    IssueToSdl(copy);
    Call dim;
    dim.kind = Call::Kind::Copy;
    dim.texture = wash->texture;
    dim.color = SDL_Color{255, 255, 255, dimmed.colour.a};
    dim.blend = SDL_BLENDMODE_BLEND;
    dim.part = true;
    dim.src = band;
    dim.dst = bandAt;
    IssueToSdl(dim);
    SDL_SetRenderTarget(renderer_, nullptr);
    ++dimmed.bands;
    ++dimmedBands_;
    return;
  }
}
}  // namespace lk
