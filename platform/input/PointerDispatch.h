// Pointer events on contact areas: the front-most area under the pointer (nearest the camera; ties: later
// in scene order) is pressed on, moved onto and off; a release goes to the area that got the press,
// wherever the pointer is then. Each event reaches every live component of the area's object. UI
// controls do not block these events.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "platform/input/PointerEvent.h"

namespace lk {

class Engine;
class Object;

class PointerDispatch {
 public:
  explicit PointerDispatch(Engine& engine) : engine_(engine) {}

  // One pointer event, with the pointer already moved to its position.
  void OnPointerEvent(const PointerEvent& event);
  // Once per frame after the frame's events: areas move under a pointer that stands still.
  void Refresh(glm::vec2 pointer);

  // The object of the front-most contact area under a screen point; null when there is none (or no
  // main camera, or no physics).
  Object* ObjectAt(glm::vec2 screen) const;

 private:
  enum class Kind { Down, Up, Enter, Exit };
  void UpdateHover(Object* under);
  void Send(Object& object, Kind kind);

  Engine& engine_;
  Ref<Object> hovered_;
  Ref<Object> pressed_;
};

}  // namespace lk
