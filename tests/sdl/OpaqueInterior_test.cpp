// The opaque interior of a picture on plain pixel arrays, checked against a brute-force search, and the
// pieces a copy splits into: they tile the destination exactly at any scale and flip.
#include "platform/sdl/OpaqueInterior.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lk {
namespace {

// Pixels are 0xAARRGGBB, with alpha in the top byte, so `>> 24` gives the alpha in the checks
// below.
constexpr std::uint32_t kOpaque = 0xFF336699u;
constexpr std::uint32_t kClear = 0x00000000u;
// Differs from kOpaque by one step of alpha and nothing else. A search that took anything below
// 255 as opaque would be caught by it.
constexpr std::uint32_t kAlmost = 0xFE336699u;

// A picture of `w` x `h` pixels, `pitch` a row (padding filled opaque, which must not count), from rows
// of '#' (opaque), '.' (clear) and '~' (alpha 254).
std::vector<std::uint32_t> Picture(const std::vector<std::string>& rows, int pitch = 0) {
  // The first row gives the width for all of them, so `rows` must not be empty and no row may be
  // shorter than the first.
  const int w = static_cast<int>(rows.front().size());
  if (pitch == 0) pitch = w;
  // The loops below write just the first `w` pixels of a row, so the padding keeps this opaque
  // fill. A search that ran past the width would then find a rectangle that is too wide.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pitch) * rows.size(), kOpaque);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (int x = 0; x < w; ++x) {
      const char c = rows[y][static_cast<std::size_t>(x)];
      pixels[y * static_cast<std::size_t>(pitch) + static_cast<std::size_t>(x)] = c == '#'   ? kOpaque
                                                                                  : c == '~' ? kAlmost
                                                                                             : kClear;
    }
  }
  return pixels;
}

// Tries every rectangle, with x1 and y1 one past its last column and row, and returns the largest
// fully opaque area, or 0 when there is none. Rows must be packed, `w` pixels apart. The cost
// climbs steeply with size: an 11 x 9 picture already has 66 * 45 = 2970 rectangles, so keep the
// pictures small.
long long BruteForceArea(const std::vector<std::uint32_t>& pixels, int w, int h) {
  long long best = 0;
  for (int y0 = 0; y0 < h; ++y0) {
    for (int x0 = 0; x0 < w; ++x0) {
      for (int y1 = y0 + 1; y1 <= h; ++y1) {
        for (int x1 = x0 + 1; x1 <= w; ++x1) {
          bool opaque = true;
          // Both loops also stop on `opaque`, so a rectangle is given up at its first see-through
          // pixel.
          for (int y = y0; y < y1 && opaque; ++y) {
            for (int x = x0; x < x1 && opaque; ++x)
              opaque = (pixels[static_cast<std::size_t>(y * w + x)] >> 24) == 0xFF;
          }
          if (opaque) best = std::max(best, static_cast<long long>(x1 - x0) * (y1 - y0));
        }
      }
    }
  }
  return best;
}

// An empty rectangle passes, since there is no pixel to fail it, so callers must check the size
// separately. `r` has to lie inside the picture: nothing here checks its bounds.
bool AllOpaque(const std::vector<std::uint32_t>& pixels, int pitch, const PixelRect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      if ((pixels[static_cast<std::size_t>(y * pitch + x)] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

TEST(OpaqueInteriorTest, TheLargestOpaqueRectangleOfSmallPictures) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    PixelRect expected;
  };
  // Expected rectangles are x, y, width, height. In the alpha 254 case the flawed pixel at (2, 2)
  // leaves 2 x 3 = 6 on its right against 4 x 1 = 4 above it. In the last case the hole at column
  // 4 leaves 4 x 3 = 12 on either side, more than a full row of 9, and the left one must be
  // returned.
  const std::vector<Case> cases = {
      {"nothing opaque", {"....", "....", "...."}, {}},
      {"all opaque", {"####", "####", "####"}, {0, 0, 4, 3}},
      {"a board: a clear rim around a solid middle",
       {"......", ".####.", ".####.", ".####.", "......"},
       {1, 1, 4, 3}},
      {"alpha 254 is not opaque", {"......", ".####.", ".#~##.", ".####.", "......"}, {3, 1, 2, 3}},
      {"a tall part beats a wide strip", {"#.....", "##....", "##....", "##....", "######"}, {0, 1, 2, 4}},
      {"a wide part beats a tall one",
       {"#.......", "#.......", "########", "########", "#......."},
       {0, 2, 8, 2}},
      {"a notched middle: the first of two equal sides",
       {"#########", "####.####", "#########"},
       {0, 0, 4, 3}},
  };
  for (const Case& c : cases) {
    const int w = static_cast<int>(c.rows.front().size());
    const int h = static_cast<int>(c.rows.size());
    const std::vector<std::uint32_t> pixels = Picture(c.rows);
    EXPECT_EQ(LargestOpaqueRect(pixels.data(), w, h, w), c.expected) << c.what;
    // Rows padded past the picture's width: the padding is not the picture's.
    const std::vector<std::uint32_t> padded = Picture(c.rows, w + 3);
    // For the all opaque case the width is 4 and the pitch 7. Taking the pitch for the width would
    // give a rectangle 7 wide instead of 4.
    EXPECT_EQ(LargestOpaqueRect(padded.data(), w, h, w + 3), c.expected) << c.what << ", padded rows";
  }
}

TEST(OpaqueInteriorTest, MatchesABruteForceSearchOnRandomPictures) {
  // A fixed seed, and plain `%` instead of the library's distributions, give the same pictures on
  // every run, so the round number in a failure is enough to find its picture again.
  std::mt19937 random(18);
  for (int round = 0; round < 300; ++round) {
    const int w = 1 + static_cast<int>(random() % 11);
    const int h = 1 + static_cast<int>(random() % 9);
    // Mostly opaque, as art is, with holes of clear and of nearly opaque pixels.
    const unsigned holes = 1 + random() % 4;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    // About `holes` pixels in ten, so 10 to 40 percent, are not opaque, and those are clear or
    // alpha 254 with even odds.
    for (std::uint32_t& p : pixels)
      p = random() % 10 < holes ? (random() % 2 ? kClear : kAlmost) : kOpaque;
    const PixelRect found = LargestOpaqueRect(pixels.data(), w, h, w);
    // Areas are compared, not positions, because several rectangles can share the largest area.
    // The area alone could belong to a rectangle with a hole in it, so the next check looks at the
    // pixels found.
    ASSERT_EQ(static_cast<long long>(found.w) * found.h, BruteForceArea(pixels, w, h)) << "round " << round;
    ASSERT_TRUE(AllOpaque(pixels, w, found)) << "round " << round;
  }
}

// A picture of `w` x `h` with a clear rim of `rim` pixels and the rest opaque.
std::vector<std::uint32_t> Board(int w, int h, int rimX, int rimY) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), kClear);
  // The rim is taken off both sides, so the interior is w - 2 * rimX by h - 2 * rimY: 600 x 450
  // with rims of 9 and 37 leaves 582 x 376 at (9, 37).
  for (int y = rimY; y < h - rimY; ++y) {
    for (int x = rimX; x < w - rimX; ++x)
      pixels[static_cast<std::size_t>(y * w + x)] = kOpaque;
  }
  return pixels;
}

TEST(OpaqueInteriorTest, AnInteriorIsKeptOnlyWhenLargeEnoughToBeWorthDrawingApart) {
  struct Case {
    const char* what;
    int w, h, rimX, rimY;
    PixelRect expected;
  };
  // An empty expected rectangle means the interior is refused. Two limits are tried. The side: 80
  // - 2 * 8 = 64 is kept, while 80 - 2 * 9 = 62 is not, nor is a picture 63 wide. The area: a
  // quarter of 400 x 400 is 40000, which 200 x 200 meets, while a rim of 101 leaves 198 x 198 =
  // 39204.
  const std::vector<Case> cases = {
      {"a panel's board", 600, 450, 9, 37, {9, 37, 582, 376}},
      {"the smallest side kept", 80, 80, 8, 8, {8, 8, 64, 64}},
      {"one pixel short of it", 80, 80, 8, 9, {}},
      {"a picture too small to hold one", 63, 200, 0, 0, {}},
      {"large but under a quarter of the picture", 400, 400, 101, 101, {}},
      {"a quarter exactly", 400, 400, 100, 100, {100, 100, 200, 200}},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint32_t> pixels = Board(c.w, c.h, c.rimX, c.rimY);
    EXPECT_EQ(OpaqueInterior(pixels.data(), c.w, c.h, c.w), c.expected) << c.what;
  }
}

// How many pieces cover each pixel of `dst`; any pixel outside it fails.
void ExpectTiles(const CopyPieces& split, const PixelRect& dst, const std::string& what) {
  // One counter for each destination pixel, indexed from the corner of `dst` and not from the
  // origin, so a destination at negative pixels works too: with dst.x at -13, x = -13 is column 0.
  std::vector<int> cover(static_cast<std::size_t>(dst.w * dst.h), 0);
  for (int i = 0; i < split.count; ++i) {
    const PixelRect& d = split.pieces[i].dst;
    ASSERT_FALSE(d.Empty()) << what << ", piece " << i;
    // This must come before the counting, since it keeps the index inside `cover`. A failed ASSERT
    // returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(d.x >= dst.x && d.y >= dst.y && d.x + d.w <= dst.x + dst.w && d.y + d.h <= dst.y + dst.h)
        << what << ", piece " << i << " leaves the destination";
    for (int y = d.y; y < d.y + d.h; ++y) {
      for (int x = d.x; x < d.x + d.w; ++x)
        ++cover[static_cast<std::size_t>((y - dst.y) * dst.w + (x - dst.x))];
    }
  }
  for (int y = 0; y < dst.h; ++y) {
    for (int x = 0; x < dst.w; ++x) {
      const int n = cover[static_cast<std::size_t>(y * dst.w + x)];
      // A count of 0 is a gap where the background would show. A count of 2 is an overlap, where a
      // see-through pixel would be blended twice and come out too strong.
      ASSERT_EQ(n, 1) << what << ": pixel (" << dst.x + x << ", " << dst.y + y << ") covered " << n
                      << " times";
    }
  }
}

TEST(OpaqueInteriorTest, ThePiecesTileTheDestinationExactlyAtAnySizeAndFlip) {
  const PixelRect inner{9, 37, 582, 376};
  struct Case {
    const char* what;
    PixelRect src;
    PixelRect dst;
  };
  // The parts are chosen for the strips they need. The 300 wide part ends inside the interior,
  // which reaches to 9 + 582 = 591, so it has no right strip. The part at (100, 100) lies wholly
  // inside the interior, and the last one has a rim on the right and at the bottom only.
  const std::vector<Case> cases = {
      {"unscaled", {0, 0, 600, 450}, {340, 135, 600, 450}},
      {"the board scaling in, overshooting", {0, 0, 600, 450}, {327, 125, 626, 469}},
      {"scaled down, odd sizes", {0, 0, 600, 450}, {421, 191, 437, 328}},
      {"a third of its size", {0, 0, 600, 450}, {0, 0, 200, 150}},
      {"at negative pixels", {0, 0, 600, 450}, {-13, -7, 641, 481}},
      {"a filled bar's part", {0, 0, 300, 450}, {340, 135, 300, 450}},
      {"a part inside the interior", {100, 100, 200, 100}, {0, 0, 411, 203}},
      {"a part reaching in from the bottom right", {400, 300, 200, 150}, {5, 5, 200, 150}},
  };
  for (const Case& c : cases) {
    // The two low bits of `flip` stand for the two mirrorings, so 0 to 3 runs through all four
    // combinations.
    for (int flip = 0; flip < 4; ++flip) {
      const bool flipX = (flip & 1) != 0;
      const bool flipY = (flip & 2) != 0;
      const std::string what =
          std::string(c.what) + (flipX ? ", mirrored" : "") + (flipY ? ", upside down" : "");
      const CopyPieces split = SplitCopy(c.src, inner, c.dst, flipX, flipY);
      ASSERT_GE(split.count, 1) << what;
      // At most the interior and one strip on each of its four sides.
      ASSERT_LE(split.count, 5) << what;
      EXPECT_TRUE(split.pieces[0].opaque) << what << ": the interior first";
      ExpectTiles(split, c.dst, what);
      long long texels = 0;
      for (int i = 0; i < split.count; ++i) {
        const CopyPiece& piece = split.pieces[i];
        EXPECT_EQ(piece.opaque, i == 0) << what;
        const PixelRect& s = piece.src;
        EXPECT_TRUE(s.x >= c.src.x && s.y >= c.src.y && s.x + s.w <= c.src.x + c.src.w &&
                    s.y + s.h <= c.src.y + c.src.h)
            << what << ": piece " << i << " takes texels outside the part drawn";
        texels += static_cast<long long>(s.w) * s.h;
        if (piece.opaque) {
          EXPECT_TRUE(s.x >= inner.x && s.y >= inner.y && s.x + s.w <= inner.x + inner.w &&
                      s.y + s.h <= inner.y + inner.h)
              << what << ": the unblended piece takes a see-through texel";
        }
        // Where a piece lands: its texels' place in the part, scaled, and mirrored by a flip.
        const double sx = static_cast<double>(c.dst.w) / c.src.w;
        const double sy = static_cast<double>(c.dst.h) / c.src.h;
        // A flip mirrors the place within the whole part, not just the texels in the piece.
        // Mirrored, the left rim (s.x 0, width 9 of 600) lies 600 - 9 = 591 texels from the left,
        // at the right end of the destination.
        const double from = flipX ? c.src.x + c.src.w - (s.x + s.w) : s.x - c.src.x;
        const double top = flipY ? c.src.y + c.src.h - (s.y + s.h) : s.y - c.src.y;
        // Pieces land on whole pixels while the scaled place is a fraction, so a pixel of
        // difference is allowed. With 600 texels over 626 pixels, the edge at texel 9 falls at
        // 9.39.
        EXPECT_NEAR(piece.dst.x, c.dst.x + from * sx, 1.0) << what << ", piece " << i;
        EXPECT_NEAR(piece.dst.y, c.dst.y + top * sy, 1.0) << what << ", piece " << i;
        EXPECT_NEAR(piece.dst.w, s.w * sx, 1.0) << what << ", piece " << i;
        EXPECT_NEAR(piece.dst.h, s.h * sy, 1.0) << what << ", piece " << i;
        if (c.src.w == c.dst.w && c.src.h == c.dst.h) {
          // Unscaled: every piece is a copy of its texels one to one.
          EXPECT_EQ(piece.dst.w, s.w) << what;
          EXPECT_EQ(piece.dst.h, s.h) << what;
          EXPECT_EQ(piece.dst.x, c.dst.x + static_cast<int>(from)) << what;
          EXPECT_EQ(piece.dst.y, c.dst.y + static_cast<int>(top)) << what;
        }
      }
      // The areas taken must add up to the whole part, 600 * 450 = 270000 texels for the full
      // board. This is asked only where neither side is shrunk.
      if (c.dst.w >= c.src.w && c.dst.h >= c.src.h) {
        EXPECT_EQ(texels, static_cast<long long>(c.src.w) * c.src.h) << what << ": every texel drawn once";
      }
    }
  }
}

TEST(OpaqueInteriorTest, AtAWholeFractionOfItsSizeEveryPieceIsScaledAsTheWholeCopy) {
  // An interior on odd texels: at half size its edges move inward to even ones, at a quarter to multiples
  // of four, so that every piece has the whole copy's ratio and starts where the whole copy's pixel does.
  const PixelRect inner{9, 37, 581, 375};
  // `period` is the number of texels to a destination pixel on both axes: 600 / 300 = 450 / 225 =
  // 2.
  struct Case {
    PixelRect src;
    PixelRect dst;
    int period;
  };
  // The quarter size case uses 448 rows because 450 is no multiple of 4.
  for (const Case& c :
       {Case{{0, 0, 600, 450}, {20, 30, 300, 225}, 2}, Case{{0, 0, 600, 448}, {5, 6, 150, 112}, 4},
        Case{{0, 0, 600, 450}, {20, 30, 600, 450}, 1}}) {
    for (bool flipX : {false, true}) {
      const CopyPieces split = SplitCopy(c.src, inner, c.dst, flipX, false);
      ASSERT_EQ(split.count, 5);
      ExpectTiles(split, c.dst, "period " + std::to_string(c.period));
      for (int i = 0; i < split.count; ++i) {
        const CopyPiece& piece = split.pieces[i];
        // The ratios are compared by cross-multiplying, which stays exact in integers: 580 texels
        // on 290 pixels gives 580 * 300 = 290 * 600.
        EXPECT_EQ(piece.src.w * c.dst.w, piece.dst.w * c.src.w) << "period " << c.period << ", piece " << i;
        EXPECT_EQ(piece.src.h * c.dst.h, piece.dst.h * c.src.h) << "period " << c.period << ", piece " << i;
        EXPECT_EQ(piece.src.x % c.period, 0) << "period " << c.period << ", piece " << i;
        EXPECT_EQ(piece.src.y % c.period, 0) << "period " << c.period << ", piece " << i;
      }
      // Each side may move inward by less than one period, so no more of the interior than needed
      // is blended. At period 4 the left edge goes from 9 to 12 and the right one from 590 to 588;
      // at period 1 neither may move.
      const PixelRect& interior = split.pieces[0].src;
      EXPECT_GE(interior.x, inner.x);
      EXPECT_LT(interior.x, inner.x + c.period);
      EXPECT_LE(interior.x + interior.w, inner.x + inner.w);
      EXPECT_GT(interior.x + interior.w, inner.x + inner.w - c.period);
    }
  }
}

// A count of 0 says there is no opaque piece to copy apart. The first part ends at texel 8, before
// the interior begins at 9. In the 2 x 2 destination one pixel spans 300 x 225 texels, far more
// than an interior of one texel.
TEST(OpaqueInteriorTest, NoSplitWhereTheInteriorIsNotDrawn) {
  const PixelRect inner{9, 37, 582, 376};
  // A filled bar's first texels, all in the rim.
  EXPECT_EQ(SplitCopy({0, 0, 8, 450}, inner, {0, 0, 8, 450}, false, false).count, 0);
  // No interior.
  EXPECT_EQ(SplitCopy({0, 0, 600, 450}, {}, {0, 0, 600, 450}, false, false).count, 0);
  // Shrunk so far that the interior covers no whole pixel.
  EXPECT_EQ(SplitCopy({0, 0, 600, 450}, {299, 224, 1, 1}, {0, 0, 2, 2}, false, false).count, 0);
  // Nothing to draw.
  EXPECT_EQ(SplitCopy({0, 0, 600, 450}, inner, {10, 10, 0, 450}, false, false).count, 0);
  // An interior reaching the edges leaves no strip there: the interior alone, no empty piece.
  const CopyPieces whole = SplitCopy({0, 0, 100, 100}, {0, 0, 100, 100}, {3, 4, 100, 100}, false, false);
  // An ASSERT, so that the first piece is read only when there is one.
  ASSERT_EQ(whole.count, 1);
  // The parentheses are needed: without them the preprocessor would split the macro's arguments at
  // the commas inside the braces.
  EXPECT_EQ(whole.pieces[0].dst, (PixelRect{3, 4, 100, 100}));
}

}  // namespace
}  // namespace lk
