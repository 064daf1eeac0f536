// What covers the whole screen in a frame, for the renderer (SdlRenderer::CoverOf).
#pragma once

#include <cstddef>

#include <SDL.h>

namespace lk {

class UiGraphic;

// Where the screen UI covers the whole screen with a box of one colour. An opaque one (a loading overlay)
// hides everything beneath it, which is not drawn. See-through ones stacked so that at most
// SdlRenderer::kUnseenShare of what is under the lowest of them still shows through make a snapshot of the
// picture up to that box, drawn in the stack's first frame and copied while the same box covers the screen,
// so that only the rest is drawn (a frame differs from the full drawing only where something moved under
// the stack since the snapshot, by at most kUnseenShare of a pixel's range, 5 levels of 255). A box that
// lets at most SdlRenderer::kSnapshotShare through (a panel's dimmer alone) is drawn straight onto the
// screen, knowing what lies beneath and over it (`SdlRenderer::DrawDimmed`).
struct ScreenCover {
  bool found = false;
  // The snapshot of this box may be copied again (else it is drawn anew this frame).
  bool reuse = false;
  // The box is opaque: nothing beneath it shows, and nothing beneath it is drawn.
  bool opaque = false;
  // In the draw list.
  std::size_t index = 0;
  const UiGraphic* graphic = nullptr;
  SDL_Color colour{0, 0, 0, 0};
  int width = 0;
  int height = 0;
};

}  // namespace lk
