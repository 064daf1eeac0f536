/*
 * Flies a shell in a straight line to a fixed point and bursts it there. SetMove stores the point
 * and starts the flight, Update moves the shell a little each frame, and on arrival ExPlosion
 * shows a pooled explosion, hides the shell and lowers the house bar.
 */
#include "game/enemies/GunSung.h"

#include "game/level/ManagerHeath.h"
#include "game/level/Pool.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace lanekeep {

void GunSung::Describe(lk::TypeBuilder<GunSung>& type) {
  type.Field("TrasGunSung", &GunSung::TrasGunSung)
      .Field("SumTrasGunSung", &GunSung::SumTrasGunSung)
      .Field("pointTarget", &GunSung::pointTarget)
      .Field("speed", &GunSung::speed)
      .Field("ismove", &GunSung::ismove);
}

void GunSung::Start() {
  SumTrasGunSung.clear();
  if (lk::Object* pool = TrasGunSung.Get()) {
    for (std::size_t i = 0; i < pool->ChildCount(); ++i)
      SumTrasGunSung.push_back(lk::MakeRef(pool->Child(i)));
  }
}

void GunSung::Update() {
  if (!ismove) return;
  lk::Transform& t = GetTransform();
  // The step scales with frame time: speed 5 over a 0.02 s frame moves 0.1 units.
  t.SetPosition(lk::MoveTowards(t.Position(), pointTarget, speed * GetEngine().GetTime().deltaTime));
  if (!lk::SamePosition(t.Position(), pointTarget)) return;
  // Cleared before the burst, so a shell reused from the pool stays still until the next SetMove.
  ismove = false;
  ExPlosion(t.Position());
}

void GunSung::SetMove(glm::vec3 Poend) {
  pointTarget = Poend;
  ismove = true;
}

// Every shell that bursts costs the house, whether or not an explosion was free to show it.
void GunSung::ExPlosion(glm::vec3 Po) {
  if (lk::Object* burst = pool::FirstFree(SumTrasGunSung)) {
    burst->GetTransform().SetPosition(Po);
    burst->Show();
  }
  GetObject().Hide();
  if (ManagerHeath* house = ManagerHeath::instance) house->AttackHouseHeath(kHouseDamage);
}

}  // namespace lanekeep
