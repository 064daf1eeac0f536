// A horizontally scrolling UI view: its own rectangle is the viewport, `content` (a child) is the wider
// strip that scrolls inside it. The normalised position 0 shows the content's left end, 1 its right end;
// it always lies in 0..1. Dragging with the pointer moves the content with the pointer, clamped at the
// ends; on release the content coasts on at the drag's speed, slowing down, and stops dead at an end (no
// overshoot, no elastic return). Touching the view or setting the position from code stops the coasting.
// The viewport clips its descendants, for drawing and for the pointer, and takes the pointer itself, so
// that a drag can start anywhere in it. The coasting runs on unscaled time, so it behaves the same under
// a pause (time scale 0) as in the menu.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"
#include "platform/ui/UiFieldCodecs.h"

namespace lk {

class Object;

class UiScrollView : public Component {
 public:
  static void Describe(TypeBuilder<UiScrollView>& t);

  // How fast the drag's speed follows the pointer: the share of the gap closed per second of dragging.
  static constexpr float kVelocityFollow = 10.0f;
  // Coasting slower than this (reference pixels a second) stops.
  static constexpr float kStopSpeed = 1.0f;

  float NormalizedPosition() const { return normalizedPosition; }
  // Clamped to 0..1. Stops any coasting: code that places the view (the menu's step scroll) owns it.
  void SetNormalizedPosition(float position);
  // How far the content can move, in the viewport's own units (reference pixels when unscaled); 0 when
  // it fits, or there is none.
  float ScrollRange() const;
  // The coasting speed, normalised position per second (positive towards 1); 0 when it stands still.
  float Velocity() const { return velocity_; }
  bool IsCoasting() const { return !dragging_ && velocity_ != 0.0f; }

  // A press on the view stops the coasting and a drag starts from the current position; each Drag gives
  // how far the pointer has moved since the press, across the canvas (reference pixels, positive to the
  // right). EndDrag is the release: a drag that was moving goes on coasting from the next frame.
  void BeginDrag();
  void Drag(float canvasDeltaX);
  void EndDrag();

  void Awake() override;
  void Update() override;
  // Live scroll views enlist with the engine, so that the UI finds them without walking every object.
  void OnEnable() override;
  void OnDisable() override;

  Ref<Object> content;
  UnitInterval normalizedPosition{0.0f};
  // Coast after a release.
  bool inertia = true;
  // The share of the coasting speed left after one second.
  UnitInterval decelerationRate{0.135f};

 private:
  // Moves the position, clamped; the coasting is left as it is.
  void Place(float position) { normalizedPosition = UnitInterval(position); }

  float dragStart_ = 0.0f;
  bool pressed_ = false;
  bool dragging_ = false;
  // The position at the last update while pressed, to measure the drag's speed frame by frame.
  float lastPosition_ = 0.0f;
  float velocity_ = 0.0f;
  // The frame of the release: that frame's movement was the drag's own, coasting begins after it.
  std::uint64_t releaseFrame_ = 0;
};

}  // namespace lk
