#include "game/enemies/HitFlash.h"

#include "game/enemies/GoblinControler.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Sprite.h"

namespace lanekeep {

void HitFlash::Describe(lk::TypeBuilder<HitFlash>& type) {
  type.Field("body", &HitFlash::body)
      .Field("flashColor", &HitFlash::flashColor)
      .Field("flashSeconds", &HitFlash::flashSeconds);
}

void HitFlash::Start() {
  if (body) own_ = body->color;
}

void HitFlash::OnEnable() {
  // The enemy sets its health as it starts: the first frame only takes note of it.
  enemy_ = GetObject().GetComponent<GoblinControler>();
  primed_ = false;
}

void HitFlash::Update() {
  if (!enemy_ || !body) return;
  const float health = enemy_->dameGoblin;
  if (!primed_) {
    primed_ = true;
    lastHealth_ = health;
    return;
  }
  if (health < lastHealth_ && flashSeconds > 0.0f) {
    left_ = flashSeconds;
    // Only the hue changes: a fading body keeps its own alpha.
    body->color = {flashColor.r, flashColor.g, flashColor.b, body->color.a};
  }
  lastHealth_ = health;
  if (left_ <= 0.0f) return;
  left_ -= GetEngine().GetTime().deltaTime;
  if (left_ <= 0.0f) EndFlash();
}

void HitFlash::OnDisable() {
  if (left_ > 0.0f) EndFlash();
}

void HitFlash::EndFlash() {
  left_ = 0.0f;
  if (body) body->color = {own_.r, own_.g, own_.b, body->color.a};
}

}  // namespace lanekeep
