#include "game/arsenal/Bullet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/arsenal/Shot.h"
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

bool IsUzi(const lk::Object& bullet) {
  return bullet.Tag() == "gun2";
}
bool IsM16(const lk::Object& bullet) {
  return bullet.Tag() == "gun3";
}

// The free list of the weapon controller that a bullet with this object's tag belongs to.
std::vector<lk::Ref<lk::Object>>* FreeListOf(const lk::Object& bullet) {
  Shot* shot = Shot::instance;
  if (!shot) return nullptr;
  if (IsUzi(bullet)) return &shot->Bullet2;
  if (IsM16(bullet)) return &shot->Bullet3;
  return &shot->Bullet;
}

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
  const lk::Object& self = GetObject();
  const lk::Object* start = IsUzi(self) ? PoUzi.Get() : IsM16(self) ? PoM16.Get() : PoShotGun.Get();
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
  const glm::vec3 here = GetTransform().Position();
  if (!lk::SamePosition(here, destination->GetTransform().Position())) return;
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
  if (self.IsRemoved()) return;
  std::vector<lk::Ref<lk::Object>>* list = FreeListOf(self);
  if (!list) return;
  // A bullet that was never taken (one left active in the scene) is already listed: list it once.
  const bool listed = std::any_of(list->begin(), list->end(), [&](const auto& r) { return r == &self; });
  if (!listed) list->push_back(lk::MakeRef(&self));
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
  const lk::Object& self = GetObject();
  if (IsUzi(self)) {
    shot->SetDameCanonEx2(position);
  } else if (IsM16(self)) {
    shot->SetDameCanonEx3(position);
  } else {
    shot->SetDameCanonEx(position);
  }
}

}  // namespace lanekeep
