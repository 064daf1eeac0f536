/*
 * Holds the icon still for the delay, then moves it one step per frame toward its goal and, on
 * arrival, shows the fly text and hides the object.
 */
#include "game/items/FlyDrop.h"

#include <glm/vec3.hpp>

#include "game/menus/UIManaer.h"
#include "game/pickups/PickupTarget.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace lanekeep {

void FlyDrop::Describe(lk::TypeBuilder<FlyDrop>& type) {
  type.Field("target", &FlyDrop::target)
      .Field("speed", &FlyDrop::speed)
      .Field("delay", &FlyDrop::delay)
      .Field("flyText", &FlyDrop::flyText);
}

// Restarts the hang time, so a reused drop object waits again on each release.
void FlyDrop::OnEnable() {
  waited_ = 0.0f;
}

const lk::Object* FlyDrop::Target() const {
  if (const lk::Object* own = target.Get()) return own;
  const UIManaer* ui = UIManaer::Instance;
  return ui ? ui->targetCoin.Get() : nullptr;
}

void FlyDrop::Update() {
  const float dt = GetEngine().GetTime().deltaTime;
  if (waited_ < delay) {
    waited_ += dt;
    return;
  }
  lk::Transform& transform = GetTransform();
  // The goal is worked out anew each frame, so the icon follows a target that moves.
  const glm::vec3 goal = PickupTarget::PointFor(GetObject(), Target());
  transform.SetPosition(lk::MoveTowards(transform.Position(), goal, speed * dt));
  if (!lk::SamePosition(transform.Position(), goal)) return;
  if (flyText > 0) {
    if (UIManaer* ui = UIManaer::Instance) ui->FlyTextGamePlay(transform.Position(), flyText);
  }
  GetObject().Hide();
}

}  // namespace lanekeep
