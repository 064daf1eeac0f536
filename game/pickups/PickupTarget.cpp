#include "game/pickups/PickupTarget.h"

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
  return lk::UiLayout::WorldPointOf(*target, *canvas, *camera, here.z);
}

}  // namespace lanekeep
