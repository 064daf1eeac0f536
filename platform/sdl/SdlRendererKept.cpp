// What the screen keeps from the frame before, beneath and over a panel's dimmer, on SDL's software
// renderer. That renderer draws into the window's own pixels, which stay as they are from one frame to the
// next; every frame sums up, tile by tile, the calls that made what it shows (`Issue`, `tracked_`). Under a
// panel most of the screen shows the same from frame to frame: the tiles whose sum is the frame before's
// are not drawn at all. A panel's first frame finds the level of the frame before on the screen, undimmed:
// where that stands as it was, only the dimmer is blended over it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlRects.h"
#include "platform/sdl/SdlRenderer.h"

namespace lk {

namespace {

// What a tile under the board's opaque middle shows before the calls over the dimmer: nothing of the level.
constexpr std::uint64_t kUnderTheBoard = 0xB0A2Dull;

}  // namespace

void SdlRenderer::SortKeptTiles(DimmedTiles& pass, const std::vector<Call>& calls, const Cover& cover) {
  using Tiles = DimmedTiles;
  const std::size_t count = pass.tiles.size();
  const SDL_Rect field{0, 0, washW_, washH_};
  // The whole pass, summed as a frame without the panel would have put it onto the screen.
  pass.whole.assign(count, kTileSeed);
  SDL_Rect limit = field;
  for (const Call& call : calls)
    AddToSums(call, field, pass.columns, limit, pass.whole);
  // What each tile shows: the pass dimmed (nothing of it under the board), then the calls over it.
  const std::uint64_t dimmer =
      Mix(Mix(kTileSeed, 0xD1ull), static_cast<std::uint64_t>(cover.colour.r) << 24 | cover.colour.g << 16 |
                                       cover.colour.b << 8 | cover.colour.a);
  pass.content.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    pass.content[i] = pass.tiles[i] == Tiles::kHidden ? kUnderTheBoard : Mix(pass.whole[i], dimmer);
  pass.dimmed = pass.content;
  limit = field;
  for (std::size_t i = pass.aboveFrom; i < pass.shown.size(); ++i)
    AddToSums(*pass.shown[i], field, pass.columns, limit, pass.content);
  // The sums name textures by address: none may have gone (and its address come back) since.
  if (!screen_.valid || screen_.epoch != TextureEpoch() || screen_.tiles.size() != count) return;
  // Tiles that share a call a clip would not cut cleanly go together, beneath the dimmer (under the board
  // too, where such a call drawn whole spills) and over it: a group is kept when every tile of it is.
  std::vector<char> holds(count);
  for (std::size_t i = 0; i < count; ++i)
    holds[i] = static_cast<char>(pass.content[i] == screen_.tiles[i]);
  const std::vector<char> kept = WholeGroups(pass, pass.shown.size(), true, holds);
  for (std::size_t i = 0; i < count; ++i) {
    if (kept[i]) pass.tiles[i] = Tiles::kKept;
  }
}

void SdlRenderer::SortOverTiles(DimmedTiles& pass) {
  const std::size_t count = pass.tiles.size();
  if (!screen_.valid || !screen_.dimmed || screen_.epoch != TextureEpoch() || screen_.tiles.size() != count ||
      pass.dimmed.size() != count) {
    return;
  }
  // Only the tiles drawn beneath count; under the board a call joins no tiles.
  std::vector<char> holds(count, 2);
  for (std::size_t i = 0; i < count; ++i) {
    if (pass.tiles[i] == DimmedTiles::kPlain || pass.tiles[i] == DimmedTiles::kDirect)
      holds[i] = static_cast<char>(pass.dimmed[i] == screen_.tiles[i]);
  }
  const std::vector<char> over = WholeGroups(pass, pass.aboveFrom, false, holds);
  for (std::size_t i = 0; i < count; ++i) {
    if ((pass.tiles[i] == DimmedTiles::kPlain || pass.tiles[i] == DimmedTiles::kDirect) && over[i])
      pass.tiles[i] = DimmedTiles::kOver;
  }
}

void SdlRenderer::DrawAbove(const DimmedTiles& pass) {
  std::vector<char> these(pass.tiles.size());
  for (std::size_t i = 0; i < these.size(); ++i)
    these[i] = pass.tiles[i] == DimmedTiles::kKept ? kOthers : kThese;
  IssueOver(pass, pass.aboveFrom, pass.shown.size(), these);
}

bool SdlRenderer::Trackable(const void*& surface, const void*& pixels) const {
  if (!software_ || washW_ <= 0 || SDL_GetRenderTarget(renderer_) != nullptr) return false;
  int outputW = 0;
  int outputH = 0;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  if (outputW != washW_ || outputH != washH_ || scaleX != 1.0f || scaleY != 1.0f) return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* own = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!own) return false;
  surface = own;
  pixels = own->pixels;
  return true;
}

void SdlRenderer::Track(const Call& call) {
  // What the screen will show, tile by tile, for the next frame to build on.
  AddToSums(call, SDL_Rect{0, 0, washW_, washH_}, (washW_ + kCoverTile - 1) / kCoverTile, trackLimit_,
            tracked_);
}

}  // namespace lk
