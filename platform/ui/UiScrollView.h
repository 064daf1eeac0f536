// A horizontally scrolling UI view: its own rectangle is the viewport, `content` (a child) is the wider
// strip that scrolls inside it. The normalised position 0 shows the content's left end, 1 its right end;
// it always lies in 0..1. Dragging with the pointer moves the content with the pointer, clamped at the
// ends (no overshoot, no coasting after the release). The viewport clips its descendants, for drawing and
// for the pointer, and takes the pointer itself, so that a drag can start anywhere in it.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"
#include "platform/ui/UiFieldCodecs.h"

namespace lk {

class Object;

class UiScrollView : public Component {
 public:
  static void Describe(TypeBuilder<UiScrollView>& t);

  float NormalizedPosition() const { return normalizedPosition; }
  // Clamped to 0..1.
  void SetNormalizedPosition(float position) { normalizedPosition = UnitInterval(position); }
  // How far the content can move, in the viewport's own units (reference pixels when unscaled); 0 when
  // it fits, or there is none.
  float ScrollRange() const;

  // A drag starts from the current position; each Drag gives how far the pointer has moved since the
  // drag began, across the canvas (reference pixels, positive to the right).
  void BeginDrag() { dragStart_ = normalizedPosition; }
  void Drag(float canvasDeltaX);

  void Awake() override;

  Ref<Object> content;
  UnitInterval normalizedPosition{0.0f};

 private:
  float dragStart_ = 0.0f;
};

}  // namespace lk
