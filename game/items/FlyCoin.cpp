/*
 * Starts a repeating call at 40 s and then every 50 s; a call that finds the balloon still active
 * does nothing, so that turn is skipped, not postponed.
 */
#include "game/items/FlyCoin.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace lanekeep {

void FlyCoin::Describe(lk::TypeBuilder<FlyCoin>& type) {
  type.Field("SumPoint", &FlyCoin::SumPoint).Field("index", &FlyCoin::index);
  type.Method("FlyBalloon", &FlyCoin::FlyBalloon);
}

void FlyCoin::Start() {
  InvokeRepeating("FlyBalloon", kFirstDelay, kPeriod);
}

void FlyCoin::FlyBalloon() {
  lk::Object& self = GetObject();
  if (self.ChildCount() == 0) return;
  lk::Object* balloon = self.Child(0);
  if (balloon->ActiveSelf()) return;
  index = GetEngine().Rng().Range(0, static_cast<int>(SumPoint.size()));
  if (static_cast<std::size_t>(index) < SumPoint.size()) {
    if (const lk::Object* point = SumPoint[static_cast<std::size_t>(index)].Get())
      balloon->GetTransform().SetPosition(point->GetTransform().Position());
  }
  // Shown after the move, since a FlyflowSin takes its base position when it is enabled. With no
  // entry points it starts from where it last was.
  balloon->Show();
}

}  // namespace lanekeep
