#include "game/pickups/PickupTarget.h"

#include <glm/vec2.hpp>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace lanekeep {

glm::vec3 PickupTarget::PointFor(const lk::Object& mover, const lk::Object* target) {
  const glm::vec3 here = mover.GetTransform().Position();
  if (!target) return here;
  const lk::Canvas* canvas = lk::UiLayout::CanvasOf(*target);
  if (!canvas) return target->GetTransform().Position();
  // A control's transform is laid out in canvas pixels, not world units: fly to where it shows.
  const lk::Camera* camera = lk::Camera::Main(mover.GetEngine());
  if (!camera) return here;
  const glm::vec2 centre = lk::UiLayout().Of(*target).rect.Center();
  glm::vec3 world = camera->ScreenToWorld(canvas->CanvasToScreen(centre));
  world.z = here.z;
  return world;
}

}  // namespace lanekeep
