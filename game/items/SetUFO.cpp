/*
 * Puts the first child back in play on a repeating timer that Start sets up by the name "Set".
 */
#include "game/items/SetUFO.h"

#include "game/enemies/ManagerEmnemy.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace lanekeep {

void SetUFO::Describe(lk::TypeBuilder<SetUFO>& type) {
  type.Field("PoStart", &SetUFO::PoStart);
  type.Method("Set", &SetUFO::Set);
}

void SetUFO::Start() {
  InvokeRepeating("Set", kFirstDelay, kPeriod);
}

void SetUFO::Set() {
  lk::Object& self = GetObject();
  if (self.ChildCount() == 0) return;
  lk::Object* ufo = self.Child(0);
  if (ufo->ActiveSelf()) return;
  // Placed before Show, so it does not appear at its old spot; without PoStart it shows where it
  // stands.
  if (const lk::Object* start = PoStart.Get())
    ufo->GetTransform().SetPosition(start->GetTransform().Position());
  ufo->Show();
  const ManagerEmnemy* spawner = ManagerEmnemy::Instance;
  self.SetActive(!(spawner && spawner->isEndGame));
}

}  // namespace lanekeep
