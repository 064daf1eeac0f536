// See-through art with an opaque interior on SDL's software renderer, read back: copied in pieces (the
// interior without blending, the border strips blended) it shows exactly the pixels of one blended copy
// over a patterned background, unscaled and at half size; scaled to a fractional size the pieces cover
// exactly the pixels of one copy, with nothing of the background showing through. A tinted, faded or turned
// copy is one copy, as before.
#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <string>
#include <vector>

#include "SdlRendererFixture.h"
#include "platform/sdl/SdlColour.h"

namespace lk::test {
namespace {

constexpr int kArtW = 400;
constexpr int kArtH = 300;
// Odd, so that a copy at half size moves the interior's edges to even texels.
constexpr int kRimX = 11;
constexpr int kRimY = 13;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A 1280 x 720 opaque picture of stripes and gradients, blue kept under 61.
void WriteBackdrop(const fs::path& dir) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 720; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < 1280; ++x)
      row[x] = 0xFF000000u | Uint32((x * 7) & 255) << 16 | Uint32((y * 3) & 255) << 8 | Uint32((x ^ y) % 61);
  }
  ASSERT_EQ(IMG_SavePNG(surface, (dir / "backdrop.png").string().c_str()), 0);
  SDL_FreeSurface(surface);
}

// A board of 400 x 300: an opaque patterned interior inside a rim of see-through pixels of many alphas
// (64..255), blue at least 200 everywhere; `clearCorners` makes the rim's corners fully clear, as a
// rounded board's are.
void WriteBoard(const fs::path& dir, const std::string& name, bool clearCorners) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kArtW, kArtH, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < kArtH; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < kArtW; ++x) {
      const bool rimX = x < kRimX || x >= kArtW - kRimX;
      const bool rimY = y < kRimY || y >= kArtH - kRimY;
      if (!rimX && !rimY) {
        row[x] = 0xFF000000u | Uint32((x * 11) & 255) << 16 | Uint32((y * 13) & 255) << 8 |
                 Uint32(200 + (x + y) % 56);
        continue;
      }
      const Uint32 alpha = clearCorners && rimX && rimY ? 0u : Uint32(64 + (x * 37 + y * 11) % 191);
      row[x] = alpha << 24 | Uint32(240) << 16 | Uint32((x * 5) & 255) << 8 | Uint32(220);
    }
  }
  ASSERT_EQ(IMG_SavePNG(surface, (dir / (name + ".png")).string().c_str()), 0);
  SDL_FreeSurface(surface);
}

enum class Kind { Sprite, Ui };

class SdlRendererArtTest : public SdlRendererTest {
 protected:
  void SetUp() override {
    SdlRendererTest::SetUp();
    WriteBackdrop(art);
    WriteBoard(art, "board", true);
    WriteBoard(art, "plate", false);
    // The art at one texel a screen pixel: 72 px a unit, the camera's scale.
    std::ofstream(art / "art.json") << R"({"pixelsPerUnit": 144, "sprites": [
        {"name": "backdrop", "width": 1280, "height": 720, "pivot": [0.5, 0.5], "pixelsPerUnit": 72},
        {"name": "board", "width": 400, "height": 300, "pivot": [0.5, 0.5], "pixelsPerUnit": 72},
        {"name": "plate", "width": 400, "height": 300, "pivot": [0.5, 0.5], "pixelsPerUnit": 72}]})";
    app.reset();
    app = std::make_unique<SdlApp>(engine, *window, systems->GetScreen(), systems->GetInput(), files,
                                   SdlRenderer::Folders{art, LANEKEEP_SDL_FONTS_DIR});
    AddSprite("Backdrop", {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, "backdrop");
    sprite = AddSprite("Art", {1.0f, 1.0f, 1.0f, 1.0f}, {-2.0f, 1.0f, 0.0f}, "board")->GetComponent<Sprite>();
    image = AddControl<UiImage>({static_cast<float>(kArtW), static_cast<float>(kArtH)});
    image->sprite = "board";
    canvas = image->GetObject().Parent();
    Draw();
  }

  void Show(Kind kind) {
    sprite->GetObject().SetActive(kind == Kind::Sprite);
    canvas->SetActive(kind == Kind::Ui);
  }
  void HideArt() {
    sprite->GetObject().SetActive(false);
    canvas->SetActive(false);
  }

  // Draws a frame, recording its calls; the copies of anything but the backdrop (whose copy covers the
  // whole screen).
  std::vector<SdlRenderer::Call> ArtCopies() {
    std::vector<SdlRenderer::Call> calls;
    app->Renderer().Record(&calls);
    Redraw();
    app->Renderer().Record(nullptr);
    std::vector<SdlRenderer::Call> copies;
    for (const SdlRenderer::Call& call : calls) {
      if (call.kind == SdlRenderer::Call::Kind::Copy && !(call.dst.w == 1280.0f && call.dst.h == 720.0f))
        copies.push_back(call);
    }
    return copies;
  }

  SurfacePtr Frame() { return SurfacePtr(pixels.release(), &SDL_FreeSurface); }

  // One blended copy of the art as SDL draws it, over `background` (a read-back frame): the picture the
  // pieces must match.
  SurfacePtr Reference(SDL_Surface& background, const std::string& name, SDL_Color mod, const SDL_Rect* src,
                       const SDL_FRect& dst, double angle, SDL_FPoint centre, SDL_RendererFlip flip) {
    SDL_Renderer* renderer = window->Renderer();
    SDL_Texture* under = SDL_CreateTextureFromSurface(renderer, &background);
    SDL_Surface* decoded = IMG_Load((art / (name + ".png")).string().c_str());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, argb);
    SDL_FreeSurface(argb);
    SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, under, nullptr, nullptr);
    SDL_RenderCopyExF(renderer, texture, src, &dst, angle, &centre, flip);
    std::string error;
    SDL_Surface* read = window->ReadOutput(&error);
    SDL_DestroyTexture(texture);
    SDL_DestroyTexture(under);
    EXPECT_NE(read, nullptr) << error;
    return SurfacePtr(read, &SDL_FreeSurface);
  }

  static Uint32 Pixel(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
  }

  // The plate drawn changes every pixel of [x0, x1) x [y0, y1) and none outside it: every texel of the
  // plate is at least a quarter opaque and bluer than the backdrop by 140 levels.
  static void ExpectCovers(const SDL_Surface& drawn, const SDL_Surface& background, int x0, int y0, int x1,
                           int y1) {
    int gaps = 0;
    int spills = 0;
    for (int y = 0; y < drawn.h; ++y) {
      for (int x = 0; x < drawn.w; ++x) {
        const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
        const bool same = (Pixel(drawn, x, y) & 0xFFFFFFu) == (Pixel(background, x, y) & 0xFFFFFFu);
        if (inside && same && gaps++ < 3)
          ADD_FAILURE() << "the background shows at (" << x << ", " << y << ")";
        if (!inside && !same && spills++ < 3)
          ADD_FAILURE() << "drawn outside the copy at (" << x << ", " << y << ")";
      }
    }
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(spills, 0);
  }

  Sprite* sprite = nullptr;
  UiImage* image = nullptr;
  Object* canvas = nullptr;
};

TEST_F(SdlRendererArtTest, PiecesShowExactlyThePixelsOfOneBlendedCopyUnscaledAndAtHalfSize) {
  struct Case {
    const char* what;
    Kind kind;
    bool flipX = false;
    bool flipY = false;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float degrees = 0.0f;
    // A horizontal fill: the left share of the picture drawn (1: all of it).
    float fill = 1.0f;
    // Copies expected: 1 when not split.
    std::size_t copies = 5;
    // Drawn at this share of its size (a UI image's size, a sprite's scale).
    float scale = 1.0f;
  };
  const std::vector<Case> cases = {
      {"a sprite", Kind::Sprite},
      {"a mirrored sprite", Kind::Sprite, true},
      {"a sprite mirrored and upside down", Kind::Sprite, true, true},
      {"a UI image", Kind::Ui},
      {"a filled bar short of the right rim: no right strip",
       Kind::Ui,
       false,
       false,
       {1, 1, 1, 1},
       0,
       0.6f,
       4},
      {"a bar filled only within its rim", Kind::Ui, false, false, {1, 1, 1, 1}, 0, 0.04f, 1},
      {"a tinted sprite: not split", Kind::Sprite, false, false, {1.0f, 0.6f, 0.6f, 1.0f}, 0, 1, 1},
      {"a faded UI image: not split", Kind::Ui, false, false, {1.0f, 1.0f, 1.0f, 0.5f}, 0, 1, 1},
      {"a turned sprite: not split", Kind::Sprite, false, false, {1, 1, 1, 1}, 30.0f, 1, 1},
      {"a UI image at half size", Kind::Ui, false, false, {1, 1, 1, 1}, 0, 1, 5, 0.5f},
      {"a sprite mirrored at half size", Kind::Sprite, true, false, {1, 1, 1, 1}, 0, 1, 5, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.kind);
    sprite->flipX = c.flipX;
    sprite->flipY = c.flipY;
    sprite->color = c.color;
    sprite->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, c.degrees});
    sprite->GetTransform().SetLocalScale({c.scale, c.scale, 1.0f});
    image->GetObject().GetComponent<UiRect>()->sizeDelta = {kArtW * c.scale, kArtH * c.scale};
    image->color = c.color;
    image->fillMethod = c.fill < 1.0f ? FillMethod::Horizontal : FillMethod::None;
    image->SetFillAmount(c.fill);
    const std::vector<SdlRenderer::Call> copies = ArtCopies();
    ASSERT_EQ(copies.size(), c.copies);
    std::size_t unblended = 0;
    for (const SdlRenderer::Call& copy : copies)
      unblended += copy.blend == SDL_BLENDMODE_NONE;
    EXPECT_EQ(unblended, c.copies > 1 ? 1u : 0u) << "the interior alone is copied without blending";
    SurfacePtr drawn = Frame();
    HideArt();
    Redraw();
    SurfacePtr background = Frame();

    // The sprite is centred on (-2, 1), screen (496, 288); the UI image on the screen's centre.
    const float w = kArtW * c.scale;
    const float h = kArtH * c.scale;
    SDL_FRect dst = c.kind == Kind::Sprite ? SDL_FRect{496.0f - 0.5f * w, 288.0f - 0.5f * h, w, h}
                                           : SDL_FRect{640.0f - 0.5f * w, 360.0f - 0.5f * h, w, h};
    SDL_Rect part{0, 0, kArtW, kArtH};
    if (c.fill < 1.0f) {
      part.w = static_cast<int>(std::lround(c.fill * kArtW));
      dst.w = static_cast<float>(part.w);
    }
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    // The turn as the renderer reads it back from the object (within float rounding of the degrees set).
    const double angle = copies.size() == 1 ? copies[0].angle : 0.0;
    EXPECT_NEAR(angle, -c.degrees, 1e-3);
    const SurfacePtr expected =
        Reference(*background, "board", ToSdl(c.color), c.fill < 1.0f ? &part : nullptr, dst, angle,
                  SDL_FPoint{0.5f * w, 0.5f * h}, static_cast<SDL_RendererFlip>(flip));
    ASSERT_EQ(drawn->w, expected->w);
    ASSERT_EQ(drawn->h, expected->h);
    int differ = 0;
    int firstX = -1;
    int firstY = -1;
    int changed = 0;
    for (int y = 0; y < drawn->h; ++y) {
      for (int x = 0; x < drawn->w; ++x) {
        if ((Pixel(*drawn, x, y) & 0xFFFFFFu) != (Pixel(*expected, x, y) & 0xFFFFFFu)) {
          if (differ++ == 0) {
            firstX = x;
            firstY = y;
          }
        }
        changed += (Pixel(*drawn, x, y) & 0xFFFFFFu) != (Pixel(*background, x, y) & 0xFFFFFFu);
      }
    }
    EXPECT_EQ(differ, 0) << "pixels unlike one blended copy, the first at (" << firstX << ", " << firstY
                         << ")";
    EXPECT_GT(changed, 1000) << "the art is drawn";
  }
}

TEST_F(SdlRendererArtTest, ScaledPiecesCoverExactlyTheCopysPixelsAndNoBackgroundShowsThrough) {
  image->sprite = "plate";
  sprite->image = "plate";
  struct Case {
    const char* what;
    Kind kind;
    glm::vec2 size;
    bool flipX = false;
  };
  // The UI image's size on screen, or the sprite's scale times 400 x 300.
  const std::vector<Case> cases = {
      {"a UI image scaling in, fractional", Kind::Ui, {434.6f, 325.8f}},
      {"a UI image shrunk, fractional", Kind::Ui, {303.2f, 226.4f}},
      {"a panel's overshoot, near its own size", Kind::Ui, {417.4f, 313.1f}},
      {"a sprite scaled, fractional", Kind::Sprite, {1.087f, 1.043f}},
      {"a mirrored sprite scaled", Kind::Sprite, {0.913f, 1.271f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.kind);
    sprite->flipX = c.flipX;
    SDL_FRect dst{};
    if (c.kind == Kind::Ui) {
      image->GetObject().GetComponent<UiRect>()->sizeDelta = c.size;
      dst = {640.0f - c.size.x * 0.5f, 360.0f - c.size.y * 0.5f, c.size.x, c.size.y};
    } else {
      sprite->GetTransform().SetLocalScale({c.size.x, c.size.y, 1.0f});
      const float w = kArtW * c.size.x;
      const float h = kArtH * c.size.y;
      dst = {496.0f - 0.5f * w, 288.0f - 0.5f * h, w, h};
    }
    const std::vector<SdlRenderer::Call> copies = ArtCopies();
    EXPECT_EQ(copies.size(), 5u) << "split";
    SurfacePtr drawn = Frame();
    HideArt();
    Redraw();
    SurfacePtr background = Frame();
    // The pixels one copy covers: a UI image's edges go to the nearest whole pixels; for a sprite SDL cuts
    // the corner and the size to whole pixels toward zero.
    const bool ui = c.kind == Kind::Ui;
    const int x0 = ui ? static_cast<int>(std::lround(dst.x)) : static_cast<int>(dst.x);
    const int y0 = ui ? static_cast<int>(std::lround(dst.y)) : static_cast<int>(dst.y);
    const int x1 = ui ? static_cast<int>(std::lround(dst.x + dst.w)) : x0 + static_cast<int>(dst.w);
    const int y1 = ui ? static_cast<int>(std::lround(dst.y + dst.h)) : y0 + static_cast<int>(dst.h);
    ExpectCovers(*drawn, *background, x0, y0, x1, y1);
    sprite->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}

}  // namespace
}  // namespace lk::test
