/*
 * Scrolls content sideways through one normalised position, moved by the drag while pressed and by
 * a remaining speed after release. BeginDrag() must come first, as Drag() works from the position
 * it records; Update() measures the speed meanwhile, and EndDrag() keeps or drops it. The speed is
 * in normalised positions per second of unscaled time.
 */
#include "platform/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/UiLayout.h"

namespace lk {

void UiScrollView::Describe(TypeBuilder<UiScrollView>& t) {
  t.Field("content", &UiScrollView::content).Field("normalizedPosition", &UiScrollView::normalizedPosition);
  t.Field("inertia", &UiScrollView::inertia).Field("decelerationRate", &UiScrollView::decelerationRate);
}

void UiScrollView::Awake() {
  const Object* strip = content.Get();
  if (strip && strip->Parent() != &GetObject()) {
    GetEngine().GetLog().Warning(
        GetObject().Path() + ": UiScrollView.content must be a child of the scroll view; it does not scroll");
  }
}

float UiScrollView::ScrollRange() const {
  const Object* strip = content.Get();
  if (!strip || strip->Parent() != &GetObject()) return 0.0f;
  UiLayout layout;
  const UiFrame& view = layout.Of(GetObject());
  const float unit = std::abs(view.scale.x);
  if (!view.canvas || unit <= 0.0f) return 0.0f;
  // Dividing by the view's scale brings the content's canvas width into the view's own units, in
  // which the view's width is measured too.
  const float width = layout.Of(*strip).rect.Width() / unit;
  return std::max(0.0f, width - std::abs(view.local.Width()));
}

void UiScrollView::SetNormalizedPosition(float position) {
  velocity_ = 0.0f;
  Place(position);
  // Taken after the move, so that a jump made during a press is not measured as drag speed.
  lastPosition_ = normalizedPosition;
}

void UiScrollView::BeginDrag() {
  dragStart_ = normalizedPosition;
  lastPosition_ = normalizedPosition;
  velocity_ = 0.0f;
  pressed_ = true;
  dragging_ = false;
}

void UiScrollView::Drag(float canvasDeltaX) {
  const float range = ScrollRange();
  if (range <= 0.0f) return;
  UiLayout layout;
  const float unit = std::abs(layout.Of(GetObject()).scale.x);
  dragging_ = true;
  // The delta counts from the press, not from the last event. Dragging left raises the position:
  // with range 600 and unit 1, a delta of -150 from 0.2 gives 0.45.
  Place(dragStart_ - canvasDeltaX / unit / range);
}

void UiScrollView::EndDrag() {
  if (!pressed_) return;
  pressed_ = false;
  // A press that never moved the content leaves no speed behind.
  if (!dragging_ || !inertia) velocity_ = 0.0f;
  dragging_ = false;
  releaseFrame_ = GetEngine().GetTime().frameCount;
}

void UiScrollView::OnEnable() {
  GetEngine().Enlist(typeid(UiScrollView), *this);
}

void UiScrollView::OnDisable() {
  GetEngine().Delist(typeid(UiScrollView), *this);
  pressed_ = false;
  dragging_ = false;
  velocity_ = 0.0f;
}

void UiScrollView::Update() {
  const Time& time = GetEngine().GetTime();
  const float dt = time.unscaledDeltaTime;
  if (dt <= 0.0f) return;
  if (pressed_) {
    // While held, the speed follows how fast the drag moves the content, smoothed over a few frames so that
    // one jerky event does not fling the map; a finger that stops before it lifts lets the speed die down.
    const float moved = (normalizedPosition - lastPosition_) / dt;
    lastPosition_ = normalizedPosition;
    // The cap at 1 keeps a long frame from overshooting the measured speed.
    if (dragging_) velocity_ += (moved - velocity_) * std::min(1.0f, dt * kVelocityFollow);
    return;
  }
  // The glide takes its first step in a frame after the release.
  if (velocity_ == 0.0f || time.frameCount == releaseFrame_) return;
  const float range = ScrollRange();
  if (range <= 0.0f) {
    velocity_ = 0.0f;
    return;
  }
  const float next = normalizedPosition + velocity_ * dt;
  Place(next);
  // An end stops the content dead: it never runs past 0 or 1 and does not bounce back.
  if (next <= 0.0f || next >= 1.0f) {
    velocity_ = 0.0f;
    return;
  }
  // The rate is the share of speed left after one second, whatever the frame length: at 0.1, half
  // a second leaves about 32%.
  velocity_ *= std::pow(static_cast<float>(decelerationRate), dt);
  // Multiplying by the range gives a speed in the view's units, so the cutoff does not depend on
  // the content's length.
  if (std::abs(velocity_) * range < kStopSpeed) velocity_ = 0.0f;
}

}  // namespace lk
