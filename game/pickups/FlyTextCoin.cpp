#include "game/pickups/FlyTextCoin.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace lanekeep {

void FlyTextCoin::Describe(lk::TypeBuilder<FlyTextCoin>& type) {
  type.Field("ismove", &FlyTextCoin::ismove);
  type.Method("SetDis", &FlyTextCoin::SetDis);
}

void FlyTextCoin::OnEnable() {
  ismove = true;
  // One pending hide per showing: a text hidden early and shown again keeps its full 0.5 s.
  CancelInvoke("SetDis");
  Invoke("SetDis", kShowSeconds);
}

void FlyTextCoin::Update() {
  if (!ismove) return;
  lk::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() +
                        transform.Up() * (kRiseSpeed * GetEngine().GetTime().deltaTime));
}

void FlyTextCoin::SetDis() {
  ismove = false;
  GetObject().Hide();
}

}  // namespace lanekeep
