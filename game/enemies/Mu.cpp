#include "game/enemies/Mu.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsBody.h"

namespace lanekeep {

void Mu::Describe(lk::TypeBuilder<Mu>& type) {
  type.Field("rotate", &Mu::rotate);
  type.Method("SetMu", &Mu::SetMu).Method("SetDis", &Mu::SetDis);
}

void Mu::Update() {
  if (!rotate) return;
  lk::Transform& t = GetTransform();
  glm::vec3 angles = t.LocalEulerAngles();
  angles.z += kSpinRate * GetEngine().GetTime().deltaTime;
  t.SetLocalEulerAngles(angles);
}

// The hat gets a body of its own only when it is knocked off, so that it sits still on the enemy until then.
void Mu::SetMu() {
  rotate = true;
  lk::Object& hat = GetObject();
  lk::PhysicsBody* body = hat.GetComponent<lk::PhysicsBody>();
  if (!body) body = hat.AddComponent<lk::PhysicsBody>();
  if (lk::Animator* clip = hat.GetComponent<lk::Animator>()) clip->SetTrigger("mu");
  if (body) body->velocity = {kThrowX, kThrowY};
}

void Mu::SetDis() {
  GetObject().Hide();
}

}  // namespace lanekeep
