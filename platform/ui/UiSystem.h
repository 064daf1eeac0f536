// The UI's share of the input phase, and what the renderer asks of the UI. Every pointer (the mouse and
// each touch, separately) is hit-tested against the controls that take the pointer, top-most first:
// canvases by sorting order, then later in scene order on top. A press goes to the nearest object at or
// above the hit control that has a button, pointer bindings or a slider; a drag to the nearest scroll view
// or slider. Also answers "is this screen point over the UI?" for Input::IsPointerOverUi. World canvases
// are display-only: their controls never take the pointer, and they are drawn with the world.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/Rect.h"

namespace lk {

class Canvas;
class Component;
class Engine;
class Input;
class Object;
class UiGraphic;
class UiRect;
class UiScrollView;

class UiSystem {
 public:
  // How far a press must move before it becomes a drag of a scroll view (reference pixels).
  static constexpr float kDragThreshold = 10.0f;

  // Registers itself as the engine's UiSystem service and takes the pointer events of `input`.
  UiSystem(Engine& engine, Input& input);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Is a screen point over a live UI control that takes the pointer (an image or label marked as a
  // raycast target, or a scroll view)?
  bool IsOverUi(glm::vec2 screen) const;
  // The object of the top-most such control at a screen point; null when there is none.
  Object* TargetAt(glm::vec2 screen) const;
  // Where a press or a drag on the control `hit` goes: the nearest object at or above it, up to its canvas,
  // with a live button, pointer bindings or slider (a press), or a live scroll view or slider (a drag); null
  // when there is none.
  static Object* PressReceiver(Object* hit);
  static Object* DragReceiver(Object* hit);

  // One live image or label to draw, with its rectangle and clip in its canvas's space.
  struct DrawItem {
    UiGraphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    Rect rect;
    Rect clip;
    // Canvas units per unit of the graphic's own space: the scales of its transforms (and, on a world
    // canvas, the canvas object's world scale).
    glm::vec2 scale{1.0f};
  };
  // Every live image and label under a live screen canvas, back to front.
  std::vector<DrawItem> DrawList() const;
  // Every live image and label under a live world canvas, back to front within each canvas; their
  // rectangles are in world x, y.
  std::vector<DrawItem> WorldDrawList() const;

  // How many times the hit-test list has been worked out from the hierarchy (it is kept between questions
  // while it still holds).
  std::uint64_t HitListBuilds() const { return hitListBuilds_; }

 private:
  struct Press {
    Ref<Object> pressed;
    Ref<Object> dragged;
    glm::vec2 start{0.0f};  // canvas space of the dragged control
    bool dragging = false;
  };
  struct Target {
    Component* component = nullptr;
    const Canvas* canvas = nullptr;
    Rect rect;
    Rect clip;
    glm::vec2 scale{1.0f};
  };

  // What the layout of a control read from one object on its way up to its canvas (the control's own
  // object and every one above it up to the canvas's), to tell whether the hit-test list still holds.
  struct Placed {
    const Object* object = nullptr;
    std::uint64_t transform = 0;
    const UiRect* rect = nullptr;
    glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
    const UiScrollView* scroller = nullptr;
    bool scrollerEnabled = false;
    const Object* content = nullptr;
    float scrolled = 0.0f;
    const Canvas* canvas = nullptr;
    glm::vec2 resolution{0.0f};
    int sortingOrder = 0;

    static Placed Of(const Object& object);
    // The same values read again through the components kept (which are still the object's own while
    // the hierarchy keeps its shape).
    bool Holds() const;
  };
  // The controls that take the pointer, back to front, as last worked out, with what they were worked out
  // from. Kept until the hierarchy changes shape (Engine::HierarchyVersion), a graphic's raycastTarget
  // flag changes or an object on a control's way up to its canvas moves or is laid out differently.
  struct HitList {
    bool built = false;
    std::uint64_t hierarchy = 0;
    std::vector<Target> targets;
    std::vector<Placed> placed;
    std::vector<std::pair<const UiGraphic*, bool>> raycast;
  };

  // Live controls under live canvases, back to front: those that take the pointer (`targetsOnly`; never
  // on a world canvas), or every image and label. Only the live graphics and scroll views the engine
  // keeps enlisted are looked at, not every object of the scenes.
  std::vector<Target> Collect(bool targetsOnly) const;
  // The controls that take the pointer, from the kept list when it still holds.
  const std::vector<Target>& Targets() const;
  bool HitListHolds() const;
  std::vector<DrawItem> Drawn(bool inWorld) const;
  void OnEvent(const PointerEvent& event);
  void OnDown(int id, glm::vec2 screen);
  void OnMove(int id, glm::vec2 screen);
  void OnUp(int id, glm::vec2 screen);
  // Calls the pointer-up bindings of the pressed control.
  void Release(Object& pressed);
  glm::vec2 ToCanvasOf(const Object& object, glm::vec2 screen) const;

  Engine& engine_;
  Input& input_;
  int handlerId_ = 0;
  std::map<int, Press> presses_;
  mutable HitList hits_;
  mutable std::uint64_t hitListBuilds_ = 0;
};

}  // namespace lk
