// The renderer at 1280x720 over a level with a backdrop of the play field's size (every pixel different), a
// rug and a panel's board with a see-through rim, and the helpers that compare a frame with the full drawing
// of the scene and count the calls of a frame.
#pragma once

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SdlRendererFixture.h"

namespace lk::test {

// Frames enough for the dimmed copy of the backdrop to be made, a band a frame.
constexpr int kReadyFrames = 12;

// A picture of `w` x `h` saved as NAME.png, each pixel from `pixel(x, y)` (ARGB).
template <class F>
void WritePicture(const fs::path& dir, const std::string& name, int w, int h, F pixel) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x)
      row[x] = pixel(x, y);
  }
  ASSERT_EQ(IMG_SavePNG(surface, (dir / (name + ".png")).string().c_str()), 0);
  SDL_FreeSurface(surface);
}

class SdlRendererDimmedTest : public SdlRendererTest {
 protected:
  void SetUp() override {
    SdlRendererTest::SetUp();
    // The level's backdrop: opaque, the play field's size at 72 px a unit (the camera's scale), every pixel
    // different. The board: 400 x 300, a see-through rim 12 px wide round an opaque middle.
    WritePicture(art, "backdrop", 1280, 720, [](int x, int y) {
      return 0xFF000000u | (static_cast<Uint32>(x * 7 + y) & 0xFF) << 16 |
             (static_cast<Uint32>(y * 3) & 0xFF) << 8 | (static_cast<Uint32>(x + y * 5) & 0xFF);
    });
    // A rug: opaque, drawn at its own size (72 px a unit), so that a clip cuts it into the very pixels it
    // draws whole.
    WritePicture(art, "rug", 288, 144, [](int x, int y) {
      return 0xFF000000u | (static_cast<Uint32>(x * 3) & 0xFF) << 16 |
             (static_cast<Uint32>(y * 5) & 0xFF) << 8 | 0x40u;
    });
    WritePicture(art, "board", 400, 300, [](int x, int y) {
      const bool rim = x < 12 || y < 12 || x >= 388 || y >= 288;
      return (rim ? 0x80000000u : 0xFF000000u) | 0x00C08040u;
    });
    std::ofstream(art / "art.json") << R"({"pixelsPerUnit": 144, "sprites": [
        {"name": "square", "width": 144, "height": 144, "pivot": [0.5, 0.5]},
        {"name": "backdrop", "width": 1280, "height": 720, "pivot": [0.5, 0.5], "pixelsPerUnit": 72},
        {"name": "rug", "width": 288, "height": 144, "pivot": [0.5, 0.5], "pixelsPerUnit": 72},
        {"name": "board", "width": 400, "height": 300, "pivot": [0.5, 0.5]}]})";
    // The renderer reads its manifest when made: made again over the new one.
    Remake();
    AddSprite("Backdrop", {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, "backdrop");
  }

  // A new renderer, which knows nothing of the frames before.
  void Remake() {
    app.reset();
    app = std::make_unique<SdlApp>(engine, *window, systems->GetScreen(), systems->GetInput(), files,
                                   SdlRenderer::Folders{art, LANEKEEP_SDL_FONTS_DIR});
  }
  // The frame of the scene as it stands drawn in full: by a new renderer, which has no dimmed copy of the
  // backdrop yet, nor a screen it drew before.
  std::vector<Uint8> FullDrawing() {
    Remake();
    Redraw();
    return Picture();
  }

  // The panel's board, 400 x 300 in the middle of the screen, on a canvas of this sorting order.
  UiImage* AddBoard(int order) {
    auto canvas = engine.CreateObject("BoardCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = order;
    auto object = engine.CreateObject("Board");
    object->AddComponent<UiRect>()->sizeDelta = {400.0f, 300.0f};
    UiImage* board = object->AddComponent<UiImage>();
    board->sprite = "board";
    object->SetParent(canvas.get());
    roots.push_back(canvas);
    return board;
  }
  std::vector<Uint8> Picture() const {
    const auto* bytes = static_cast<const Uint8*>(pixels->pixels);
    return std::vector<Uint8>(bytes, bytes + static_cast<std::size_t>(pixels->pitch) * pixels->h);
  }
  // How many pixels of two pictures differ, and the first that does.
  static std::size_t Differing(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); i += 4)
      count += std::memcmp(&a[i], &b[i], 4) != 0;
    return count + (a.size() != b.size());
  }
  static bool FullScreenDimmer(const std::vector<SdlRenderer::Call>& calls) {
    for (const auto& call : calls) {
      if (call.kind == SdlRenderer::Call::Kind::Copy && call.color.a == 176 && call.dst.w >= 1280.0f &&
          call.dst.h >= 720.0f) {
        return true;
      }
    }
    return false;
  }
  // Copies of a width (within half a pixel).
  static std::size_t CopiesOfWidth(const std::vector<SdlRenderer::Call>& calls, float width) {
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const auto& call) {
      return call.kind == SdlRenderer::Call::Kind::Copy && std::abs(call.dst.w - width) < 0.5f;
    }));
  }
  // A 72 x 72 copy (a goblin, the square at one unit) drawn with its left edge at `x`.
  static bool DrawsGoblinAt(const std::vector<SdlRenderer::Call>& calls, float x) {
    for (const auto& call : calls) {
      if (call.kind == SdlRenderer::Call::Kind::Copy && std::abs(call.dst.w - 72.0f) < 0.5f &&
          std::abs(call.dst.x - x) < 0.5f) {
        return true;
      }
    }
    return false;
  }
};

}  // namespace lk::test
