#include "platform/sdl/OpaqueInterior.h"

#include <algorithm>
#include <vector>

namespace lk {

PixelRect LargestOpaqueRect(const std::uint32_t* pixels, int width, int height, int pitch) {
  PixelRect best;
  if (!pixels || width <= 0 || height <= 0) return best;
  // For each column, how many opaque pixels stand in an unbroken run ending at the current row.
  std::vector<int> run(static_cast<std::size_t>(width) + 1, 0);
  // Columns of rising runs, each the left end of the rectangles as tall as its run.
  std::vector<int> stack;
  stack.reserve(static_cast<std::size_t>(width) + 1);
  long long bestArea = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x)
      run[x] = (row[x] >> 24) == 0xFFu ? run[x] + 1 : 0;
    // Where the next row is opaque under every opaque pixel of this one, every rectangle ending on this
    // row grows by a row there: none of the largest ends here (most rows of a board's upper half).
    if (y + 1 < height) {
      const std::uint32_t* below = row + pitch;
      bool grows = true;
      for (int x = 0; x < width; ++x)
        grows &= (row[x] >> 24) != 0xFFu || (below[x] >> 24) == 0xFFu;
      if (grows) continue;
    }
    // The sentinel column of height 0 empties the stack at the row's end.
    run[width] = 0;
    stack.clear();
    for (int x = 0; x <= width; ++x) {
      while (!stack.empty() && run[stack.back()] >= run[x]) {
        const int tall = run[stack.back()];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long long area = static_cast<long long>(tall) * (x - left);
        if (area > bestArea) {
          bestArea = area;
          best = {left, y - tall + 1, x - left, tall};
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

PixelRect OpaqueInterior(const std::uint32_t* pixels, int width, int height, int pitch) {
  if (width < kInteriorMinSide || height < kInteriorMinSide) return {};
  // Too few opaque pixels to hold a quarter of the picture: not searched (most sprites of characters and
  // effects, which a count tells far faster than the search).
  long long opaque = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x)
      opaque += (row[x] >> 24) == 0xFFu;
  }
  if (opaque * 4 < static_cast<long long>(width) * height) return {};
  const PixelRect inner = LargestOpaqueRect(pixels, width, height, pitch);
  if (inner.w < kInteriorMinSide || inner.h < kInteriorMinSide) return {};
  if (static_cast<long long>(inner.w) * inner.h * 4 < static_cast<long long>(width) * height) return {};
  return inner;
}

namespace {

// The screen pixel edge of a texel edge `texel` of a copy of `count` texels from `from` onto `pixels` screen
// pixels from `at`: rounded to the nearest pixel, halves up, exact when unscaled.
int PixelEdge(int texel, int from, int count, int at, int pixels) {
  const long long twice = 2LL * (texel - from) * pixels + count;
  return at + static_cast<int>(twice / (2LL * count));
}

// How far, in texels, the interior's edges may move inward to land nearer a whole screen pixel.
constexpr int kMaxSnap = 8;

// How far texel edge `texel` of a copy of `count` texels from `from` onto `pixels` screen pixels lands from
// the nearest whole pixel, in 1/count of a pixel.
long long OffPixel(int texel, int from, int count, int pixels) {
  const long long rest = static_cast<long long>(texel - from) * pixels % count;
  return std::min(rest, count - rest);
}

// Moves the interior's texel edges [i0, i1) inward by up to kMaxSnap texels, each to the texel that lands
// nearest a whole screen pixel (the nearer to where it was of equals). A piece cut there starts at the
// whole copy's phase: at a whole fraction of the size (a picture drawn at half its size: every other texel
// lands exactly) SDL's filter then samples the same texels for every pixel and the pieces show the whole
// copy's pixels; at any other size the seams' rounding shifts the strips by a small fraction of a pixel.
// Unscaled, every texel lands on a pixel and nothing moves.
void SnapToWholePixels(int from, int count, int pixels, int& i0, int& i1) {
  int best0 = i0;
  for (int i = i0 + 1; i <= i0 + kMaxSnap && i < i1; ++i) {
    if (OffPixel(i, from, count, pixels) < OffPixel(best0, from, count, pixels)) best0 = i;
  }
  int best1 = i1;
  for (int i = i1 - 1; i >= i1 - kMaxSnap && i > best0; --i) {
    if (OffPixel(i, from, count, pixels) < OffPixel(best1, from, count, pixels)) best1 = i;
  }
  i0 = best0;
  i1 = best1;
}

}  // namespace

CopyPieces SplitCopy(const PixelRect& src, const PixelRect& inner, const PixelRect& dst, bool flipX,
                     bool flipY) {
  CopyPieces out;
  if (src.Empty() || dst.Empty() || inner.Empty()) return out;
  int ix0 = std::max(inner.x, src.x);
  int ix1 = std::min(inner.x + inner.w, src.x + src.w);
  int iy0 = std::max(inner.y, src.y);
  int iy1 = std::min(inner.y + inner.h, src.y + src.h);
  if (ix1 <= ix0 || iy1 <= iy0) return out;
  SnapToWholePixels(src.x, src.w, dst.w, ix0, ix1);
  SnapToWholePixels(src.y, src.h, dst.h, iy0, iy1);
  // Texel edges and the screen edges they land on, left to right and top to bottom, before any flip.
  const std::array<int, 4> tx{src.x, ix0, ix1, src.x + src.w};
  const std::array<int, 4> ty{src.y, iy0, iy1, src.y + src.h};
  const std::array<int, 4> ex{dst.x, PixelEdge(ix0, src.x, src.w, dst.x, dst.w),
                              PixelEdge(ix1, src.x, src.w, dst.x, dst.w), dst.x + dst.w};
  const std::array<int, 4> ey{dst.y, PixelEdge(iy0, src.y, src.h, dst.y, dst.h),
                              PixelEdge(iy1, src.y, src.h, dst.y, dst.h), dst.y + dst.h};
  if (ex[2] <= ex[1] || ey[2] <= ey[1]) return out;
  const auto add = [&](int c0, int c1, int r0, int r1, bool opaque) {
    int x0 = ex[c0];
    int x1 = ex[c1];
    int y0 = ey[r0];
    int y1 = ey[r1];
    if (x1 <= x0 || y1 <= y0 || tx[c1] <= tx[c0] || ty[r1] <= ty[r0]) return;
    // A mirrored copy shows the texels' first column at the destination's last.
    if (flipX) {
      const int mx0 = 2 * dst.x + dst.w - x1;
      x1 = 2 * dst.x + dst.w - x0;
      x0 = mx0;
    }
    if (flipY) {
      const int my0 = 2 * dst.y + dst.h - y1;
      y1 = 2 * dst.y + dst.h - y0;
      y0 = my0;
    }
    out.pieces[out.count++] = {
        {tx[c0], ty[r0], tx[c1] - tx[c0], ty[r1] - ty[r0]}, {x0, y0, x1 - x0, y1 - y0}, opaque};
  };
  add(1, 2, 1, 2, true);
  add(0, 3, 0, 1, false);
  add(0, 1, 1, 2, false);
  add(2, 3, 1, 2, false);
  add(0, 3, 2, 3, false);
  return out;
}

}  // namespace lk
