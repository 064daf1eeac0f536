// Where a pickup flies to: a world object's own position, or, for a control of a screen-space canvas (a
// button, the coin counter), the world point on the mover's depth that shows at the control's centre.
#pragma once

#include <glm/vec3.hpp>

namespace lk {
class Object;
}

namespace lanekeep {

class PickupTarget {
 public:
  // The point `mover` flies to when its target is `target`. No target, or a control seen by no camera:
  // the mover's own position (it has arrived where it is).
  static glm::vec3 PointFor(const lk::Object& mover, const lk::Object* target);
};

}  // namespace lanekeep
