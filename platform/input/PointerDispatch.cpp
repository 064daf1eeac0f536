/*
 * Finds the object under the pointer and tells its components about presses, releases and
 * hovering. Every event first updates the hover, so an object gets its enter before its down.
 * hovered_ and pressed_ carry the state from one event to the next, and each may be empty.
 */
#include "platform/input/PointerDispatch.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsWorld.h"

namespace lk {

Object* PointerDispatch::ObjectAt(glm::vec2 screen) const {
  const Camera* camera = Camera::Main(engine_);
  const PhysicsWorld* physics = engine_.GetService<PhysicsWorld>();
  if (!camera || !physics) return nullptr;
  const glm::vec3 world = camera->ScreenToWorld(screen);
  const std::vector<ContactArea*> areas = physics->AreasAtPoint({world.x, world.y});
  return areas.empty() ? nullptr : &areas.front()->GetObject();
}

void PointerDispatch::OnPointerEvent(const PointerEvent& event) {
  Object* under = ObjectAt(event.position);
  UpdateHover(under);
  if (event.action == PointerAction::Down) {
    // A press on empty space stores an empty reference, so its release is sent to nobody.
    pressed_ = MakeRef(under);
    if (under) Send(*under, Kind::Down);
  } else if (event.action == PointerAction::Up) {
    Object* pressed = pressed_.Get();
    pressed_.Reset();
    if (pressed && !pressed->IsRemoved()) Send(*pressed, Kind::Up);
  }
}

void PointerDispatch::Refresh(glm::vec2 pointer) {
  UpdateHover(ObjectAt(pointer));
}

void PointerDispatch::UpdateHover(Object* under) {
  Object* previous = hovered_.Get();
  if (previous == under) return;
  // Stored before sending, so that handlers run with the new hover state already in place; exit
  // goes out before enter.
  hovered_ = MakeRef(under);
  if (previous && !previous->IsRemoved()) Send(*previous, Kind::Exit);
  if (under) Send(*under, Kind::Enter);
}

void PointerDispatch::Send(Object& object, Kind kind) {
  // Indexed by Kind, so the order must match the enum.
  static constexpr const char* kNames[] = {"pointer down ", "pointer up ", "pointer enter ", "pointer exit "};
  if (engine_.Tracing()) engine_.Trace(kNames[static_cast<int>(kind)] + object.Path());
  // A handler may add components to the object; those wait for the next event.
  std::vector<Component*> components;
  for (const auto& c : object.Components())
    components.push_back(c.get());
  for (Component* c : components) {
    // An earlier handler in this loop may have ended a later component's turn.
    if (!c->IsLive()) continue;
    switch (kind) {
      case Kind::Down:
        c->OnPointerDown();
        break;
      case Kind::Up:
        c->OnPointerUp();
        break;
      case Kind::Enter:
        c->OnPointerEnter();
        break;
      case Kind::Exit:
        c->OnPointerExit();
        break;
    }
  }
}

}  // namespace lk
