// The opaque interior of a see-through picture, and the pieces a copy of it splits into. SDL's software
// renderer blends a copy pixel by pixel, but copies pixels straight several times faster when blending is
// off; a large picture whose middle is fully opaque (a panel's board, the house) is drawn as a plain copy of
// that middle and blended copies of the border strips around it, the same pixels for less work. Plain
// functions on pixel arrays and rectangles, so that they are tested without a renderer.
#pragma once

#include <array>
#include <cstdint>

namespace lk {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The largest axis-aligned rectangle of pixels with alpha 255 in a picture of 32-bit pixels whose alpha is
// the top byte (ARGB8888), `pitch` pixels a row; empty when no pixel is opaque. Of rectangles of the same
// area, the first found (topmost bottom row, then leftmost). O(width * height): a histogram of opaque runs
// above each pixel of the row, and the largest rectangle under it with a stack.
PixelRect LargestOpaqueRect(const std::uint32_t* pixels, int width, int height, int pitch);

// The opaque interior worth drawing apart: the largest opaque rectangle when it is at least
// kInteriorMinSide pixels on each side and at least a quarter of the picture, else empty (four more
// copies cost more than a small interior saves). Pictures too small to hold one are not searched.
inline constexpr int kInteriorMinSide = 64;
PixelRect OpaqueInterior(const std::uint32_t* pixels, int width, int height, int pitch);

// One piece of a split copy: the texels it takes and the screen pixels it covers; `opaque` for the interior,
// which is copied without blending.
struct CopyPiece {
  PixelRect src;
  PixelRect dst;
  bool opaque = false;
};
struct CopyPieces {
  std::array<CopyPiece, 5> pieces{};
  int count = 0;
};

// Splits a copy of the texels `src` onto the screen pixels `dst` (scaled when the sizes differ, mirrored
// by the flips) at the edges of `inner` (texels, fully opaque): the part of the interior inside `src`, and
// up to four border strips (the rows above and below it across the whole width, the columns left and right
// of it beside it). Each texel edge maps to one whole screen pixel, rounded, so the pieces tile `dst`
// exactly, with no gap and no overlap, at any size. Scaled, the interior's edges move inward by a few texels
// to the ones that land nearest whole screen pixels: at a whole fraction of the size (a picture drawn at
// half its size) every piece is then scaled as the whole copy is and shows its pixels. The interior comes
// first. No pieces (count 0) when the interior and `src` do not overlap or the interior covers no screen
// pixel.
CopyPieces SplitCopy(const PixelRect& src, const PixelRect& inner, const PixelRect& dst, bool flipX,
                     bool flipY);

}  // namespace lk
