/*
 * Flies one pooled bullet from its gun's start point to its own marker. Activation places it
 * there, transparent; MoveBullet then moves the marker and raises startmove, and Update steps
 * toward the marker until the positions match, makes the blast and hides the object. Deactivation
 * clears the flight flags and gives the object back to its pool. The object's tag picks the start
 * point, the blast and the pool, so all three follow from one table row.
 */
#include "game/arsenal/Bullet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/arsenal/Shot.h"
#include "game/level/Pool.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/render/Sprite.h"

namespace lanekeep {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// The bullet stays invisible this long after it is fired (s), so that it seems to leave the muzzle.
constexpr float kShowDelay = 0.04f;

// The start point of each gun's bullets, in gun order.
lk::Ref<lk::Object> Bullet::*const kStartOf[] = {&Bullet::PoShotGun, &Bullet::PoUzi, &Bullet::PoM16};

}  // namespace

void Bullet::Describe(lk::TypeBuilder<Bullet>& type) {
  type.Field("speed", &Bullet::speed)
      .Field("PoShotGun", &Bullet::PoShotGun)
      .Field("PoUzi", &Bullet::PoUzi)
      .Field("PoM16", &Bullet::PoM16)
      .Field("target", &Bullet::target);
  type.Method("SetAngle", &Bullet::SetAngle).Method("SetSprite", &Bullet::SetSprite);
}

void Bullet::OnEnable() {
  const Shot::GunFields& gun = Shot::GunOfBulletTag(GetObject().Tag());
  // Gun numbers begin at 1 and the array at 0: an M16 bullet has gun 3 and reads entry 2, PoM16.
  const lk::Object* start = (this->*kStartOf[gun.gun - 1]).Get();
  if (start) GetTransform().SetPosition(start->GetTransform().Position());
  tmp = {1.0f, 1.0f, 1.0f, 0.0f};
  ApplyTint();
}

void Bullet::Start() {
  if (const auto* sprite = GetObject().GetComponent<lk::Sprite>()) tmp = sprite->GetColor();
}

void Bullet::Update() {
  lk::Object* destination = target.Get();
  if (!destination) return;
  if (startmove) {
    SetAngle();
    const float step = speed * GetEngine().GetTime().deltaTime;
    GetTransform().SetPosition(
        lk::MoveTowards(GetTransform().Position(), destination->GetTransform().Position(), step));
  }
  // Read after the step, so a bullet that reaches its marker makes its impact in the same frame.
  const glm::vec3 here = GetTransform().Position();
  if (!lk::SamePosition(here, destination->GetTransform().Position())) return;
  // Limits the blast to one per activation; OnDisable clears the flag for the next flight.
  if (!isone) {
    isone = true;
    MakeImpact(here);
  }
  GetObject().Hide();
}

void Bullet::OnDisable() {
  isone = false;
  startmove = false;
  // A bullet deactivated before it showed itself must not show early on its next flight.
  CancelInvoke("SetSprite");
  lk::Object& self = GetObject();
  // A removed object must not go back to the free list, where a later shot could pick it.
  if (self.IsRemoved()) return;
  if (Shot* shot = Shot::instance) pool::GiveBack(shot->*Shot::GunOfBulletTag(self.Tag()).bullets, self);
}

void Bullet::MoveBullet(glm::vec3 position) {
  lk::Object* destination = target.Get();
  if (!destination) {
    // Without its marker the bullet could never arrive and would be lost to its pool.
    GetEngine().GetLog().Warning("Bullet on " + GetObject().Path() +
                                 ": field target is not set; the bullet is not fired");
    GetObject().Hide();
    return;
  }
  SetAngle();
  Invoke("SetSprite", kShowDelay);
  destination->GetTransform().SetPosition(position);
  startmove = true;
}

void Bullet::SetAngle() {
  const lk::Object* destination = target.Get();
  if (!destination) return;
  const glm::vec3 d = destination->GetTransform().Position() - GetTransform().Position();
  // atan2 uses both signs and so covers the full circle: an offset of (0, 2) gives 1.5708 radians,
  // which is 90 degrees, and (0, -2) gives -90.
  GetTransform().SetEulerAngles({0.0f, 0.0f, std::atan2(d.y, d.x) * kDegreesPerRadian});
}

void Bullet::SetSprite() {
  tmp.a = 1.0f;
  ApplyTint();
}

void Bullet::ApplyTint() {
  if (auto* sprite = GetObject().GetComponent<lk::Sprite>()) sprite->SetColor(tmp);
}

void Bullet::MakeImpact(glm::vec3 position) {
  Shot* shot = Shot::instance;
  if (!shot) return;
  (shot->*Shot::GunOfBulletTag(GetObject().Tag()).impact)(position);
}

}  // namespace lanekeep
