// The renderer's frame under a box over the whole screen: a panel's dimmer over the live level, drawn
// straight onto the screen, and the snapshot beneath a stack of dimmers that all but hides the level. What
// lies over the box is collected first, so that what its opaque board hides is not drawn beneath it; the
// pass beneath is collected too and drawn knowing the whole of it (SdlRendererDimmed.cpp). The frame's order
// and the world are SdlRenderer.cpp, the UI SdlRendererUi.cpp.
#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlColour.h"
#include "platform/sdl/SdlRects.h"
#include "platform/sdl/SdlRenderer.h"

namespace lk {

bool SdlRenderer::CollectAbove(const std::vector<UiSystem::DrawItem>& list, const Cover& cover,
                               std::vector<Call>& above, std::size_t& shown) {
  const std::size_t before = screenControls_;
  deferBroken_ = false;
  deferred_ = &above;
  DrawUi(list, cover.index + 1, list.size());
  deferred_ = nullptr;
  shown = screenControls_ - before;
  screenControls_ = before;
  return !deferBroken_;
}

bool SdlRenderer::CollectBeneath(const std::vector<UiSystem::DrawItem>& list, const Cover& cover,
                                 std::vector<Call>& pass) {
  deferBroken_ = false;
  deferred_ = &pass;
  Clip(nullptr);
  Clear({0, 0, 0, 255});
  DrawWorld(true);
  DrawUi(list, 0, cover.index);
  Clip(nullptr);
  deferred_ = nullptr;
  return !deferBroken_;
}

bool SdlRenderer::DrawDimmed(const std::vector<UiSystem::DrawItem>& list, const Cover& cover) {
  // Tiles of the screen are the play field's pixels only without bars and at SDL's scale 1.
  int outputW = 0;
  int outputH = 0;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  const bool tiles =
      software_ && outputW == cover.width && outputH == cover.height && scaleX == 1.0f && scaleY == 1.0f;
  // A panel arriving over the level that the screen shows: its first frame dims the level, and what lies
  // over the dimmer (the board, its words, new text to render) shows from the frame after, a sixtieth of a
  // second later, which finds the dimmed level kept on the screen. The frame that would do both costs two
  // wave frames.
  const bool arriving = tiles && screen_.valid && !screen_.dimmed;
  std::vector<Call> above;
  std::size_t shownAbove = 0;
  if (!arriving && !CollectAbove(list, cover, above, shownAbove)) return false;
  const SDL_Rect hidden = tiles ? HiddenBy(above) : SDL_Rect{0, 0, 0, 0};
  std::vector<Call> pass;
  if (!CollectBeneath(list, cover, pass)) {
    screenControls_ = 0;
    return false;
  }
  bool aboveDrawn = false;
  if (tiles && DrawDimmedBeneath(pass, cover, hidden, &above)) {
    ++screenControls_;
    aboveDrawn = true;
  } else {
    for (const Call& call : pass)
      Issue(call);
    DrawUi(list, cover.index, cover.index + 1);
    // Not the dimmed level on the screen after all: what lies over the dimmer shows now.
    if (arriving && !CollectAbove(list, cover, above, shownAbove)) above.clear();
  }
  Clip(nullptr);
  screenControls_ += shownAbove;
  if (aboveDrawn) return true;
  for (const Call& call : above)
    Issue(call);
  return true;
}

bool SdlRenderer::DrawCovered(const std::vector<UiSystem::DrawItem>& list, const Cover& cover) {
  // What lies over the cover, collected before anything is drawn.
  std::vector<Call> above;
  std::size_t shownAbove = 0;
  if (!CollectAbove(list, cover, above, shownAbove)) return false;
  const SDL_Rect hidden = software_ ? HiddenBy(above) : SDL_Rect{0, 0, 0, 0};
  if (!ReadySnapshot(list, cover, hidden)) return false;
  Clip(nullptr);
  // The snapshot covers the play field; only bars around it need the clear.
  int outputW = 0;
  int outputH = 0;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  if (outputW != cover.width || outputH != cover.height) Clear({0, 0, 0, 255});
  DrawWorld(false);
  // The snapshot's copy, but for what the board over it hides.
  const int w = cover.width;
  const int h = cover.height;
  std::vector<SDL_Rect> parts;
  if (hidden.w > 0 && hidden.h > 0) {
    parts = {SDL_Rect{0, 0, w, hidden.y}, SDL_Rect{0, hidden.y + hidden.h, w, h - hidden.y - hidden.h},
             SDL_Rect{0, hidden.y, hidden.x, hidden.h},
             SDL_Rect{hidden.x + hidden.w, hidden.y, w - hidden.x - hidden.w, hidden.h}};
  } else {
    parts = {SDL_Rect{0, 0, w, h}};
  }
  for (const SDL_Rect& part : parts) {
    if (part.w <= 0 || part.h <= 0) continue;
    Copy(snapshot_, Color{1.0f, 1.0f, 1.0f, 1.0f}, SDL_BLENDMODE_NONE, ToFloat(part), 0.0,
         SDL_FPoint{0.0f, 0.0f}, SDL_FLIP_NONE, &part);
  }
  screenControls_ = cover.index + 1 + shownAbove;
  for (const Call& call : above)
    Issue(call);
  return true;
}

bool SdlRenderer::ReadySnapshot(const std::vector<UiSystem::DrawItem>& list, const Cover& cover,
                                const SDL_Rect& hidden) {
  const bool same = snapshot_ && snapshotOf_.graphic == cover.graphic && snapshotOf_.width == cover.width &&
                    snapshotOf_.height == cover.height && SameColour(snapshotOf_.colour, cover.colour);
  // What the snapshot left undrawn must still be hidden.
  const bool holeHidden = snapshotHole_.w <= 0 || snapshotHole_.h <= 0 || Inside(snapshotHole_, hidden);
  if (same && cover.reuse && holeHidden) return true;
  if (snapshot_ && (snapshotW_ != cover.width || snapshotH_ != cover.height)) {
    SDL_DestroyTexture(snapshot_);
    snapshot_ = nullptr;
  }
  if (!snapshot_) {
    snapshot_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, cover.width,
                                  cover.height);
    snapshotW_ = cover.width;
    snapshotH_ = cover.height;
  }
  if (!snapshot_ || SDL_SetRenderTarget(renderer_, snapshot_) != 0) return false;
  // The picture up to the cover, as the frame would draw it (a recording takes the calls issued), collected
  // first so that the dimmer can be drawn knowing what lies beneath it.
  const std::size_t controls = screenControls_;
  std::vector<Call> pass;
  const bool collected = CollectBeneath(list, cover, pass);
  snapshotHole_ = SDL_Rect{0, 0, 0, 0};
  if (collected && DrawDimmedBeneath(pass, cover, hidden)) {
    snapshotHole_ = hidden;
  } else if (collected) {
    for (const Call& call : pass)
      Issue(call);
    DrawUi(list, cover.index, cover.index + 1);
  } else {
    // Drawn at once: a texture that a collected call copies has changed meanwhile.
    screenControls_ = controls;
    Clip(nullptr);
    Clear({0, 0, 0, 255});
    DrawWorld(true);
    DrawUi(list, 0, cover.index + 1);
  }
  Clip(nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  snapshotOf_ = cover;
  return true;
}

SDL_Rect SdlRenderer::HiddenBy(const std::vector<Call>& calls) const {
  const SDL_Rect field{0, 0, washW_, washH_};
  SDL_Rect limit = field;
  SDL_Rect best{0, 0, 0, 0};
  for (const Call& call : calls) {
    if (call.kind == Call::Kind::Clip) {
      limit = ClipLimit(call, field);
      continue;
    }
    // A copy or fill with blending off writes every pixel it covers, whatever its picture.
    const bool opaque =
        call.blend == SDL_BLENDMODE_NONE &&
        ((call.kind == Call::Kind::Copy && call.angle == 0.0) || call.kind == Call::Kind::Fill);
    if (!opaque || !(call.dst.w > 2.0f) || !(call.dst.h > 2.0f)) continue;
    const auto inward = [](float v) { return static_cast<int>(std::ceil(v)) + 1; };
    const auto outward = [](float v) { return static_cast<int>(std::floor(v)) - 1; };
    const float x0 = std::clamp(call.dst.x, -1e6f, 1e6f);
    const float y0 = std::clamp(call.dst.y, -1e6f, 1e6f);
    const float x1 = std::clamp(call.dst.x + call.dst.w, -1e6f, 1e6f);
    const float y1 = std::clamp(call.dst.y + call.dst.h, -1e6f, 1e6f);
    const SDL_Rect covered{inward(x0), inward(y0), outward(x1) - inward(x0), outward(y1) - inward(y0)};
    SDL_Rect shown{};
    if (covered.w <= 0 || covered.h <= 0 || !SDL_IntersectRect(&covered, &limit, &shown)) continue;
    if (shown.w * shown.h > best.w * best.h) best = shown;
  }
  // A small one saves less than the four copies around it cost.
  if (best.w < kCoverTile * 2 || best.h < kCoverTile * 2) return SDL_Rect{0, 0, 0, 0};
  return best;
}

}  // namespace lk
