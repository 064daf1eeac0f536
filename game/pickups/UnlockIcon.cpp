#include "game/pickups/UnlockIcon.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "game/arsenal/Shot.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/level/Tags.h"
#include "game/pickups/PickupTarget.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/render/Sprite.h"

namespace lanekeep {

void UnlockIcon::Describe(lk::TypeBuilder<UnlockIcon>& type) {
  type.Field("target", &UnlockIcon::target)
      .Field("targetItem", &UnlockIcon::targetItem)
      .Field("speed", &UnlockIcon::speed)
      .Field("ismove", &UnlockIcon::ismove)
      .Field("ismoveitem", &UnlockIcon::ismoveitem)
      .Field("Tulanh", &UnlockIcon::Tulanh)
      .Field("IgBoom", &UnlockIcon::IgBoom)
      .Field("IgFire", &UnlockIcon::IgFire)
      .Field("IgGun3", &UnlockIcon::IgGun3)
      .Field("IgGun2", &UnlockIcon::IgGun2)
      .Field("IgGun1", &UnlockIcon::IgGun1);
}

void UnlockIcon::SetGiftMember(lk::Object* member) {
  giftMember_ = lk::MakeRef(member);
}

void UnlockIcon::OnEnable() {
  ismove = false;
  ismoveitem = false;
  GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  SetAnimatorEnabled(true);
  // The arrival hides the picture; an icon revealed again (a second gift of the kind) shows it again.
  if (auto* picture = GetObject().GetComponent<lk::Sprite>()) picture->SetEnabled(true);
}

void UnlockIcon::Update() {
  const float dt = GetEngine().GetTime().deltaTime;
  lk::Transform& transform = GetTransform();
  if (!ismove) {
    // Never a negative step: a speed below 5 would push the icon away from its target for good.
    const float step = std::max(0.0f, (speed - kPresentSlower) * dt);
    const glm::vec3 goal = PickupTarget::PointFor(GetObject(), target.Get());
    transform.SetPosition(lk::MoveTowards(transform.Position(), goal, step));
    if (lk::SamePosition(transform.Position(), goal)) ismove = true;
  }
  if (ismoveitem) {
    const glm::vec3 goal = PickupTarget::PointFor(GetObject(), targetItem.Get());
    transform.SetPosition(lk::MoveTowards(transform.Position(), goal, std::max(0.0f, speed * dt)));
    if (lk::SamePosition(transform.Position(), goal)) Arrive();
  }
}

void UnlockIcon::OnPointerDown() {
  ismoveitem = true;
  SetAnimatorEnabled(false);
  GetTransform().SetLocalScale({kFlyingScale, kFlyingScale, 1.0f});
  if (Shot* shot = Shot::instance) {
    shot->isgift = false;
    shot->BoxEna();
  }
}

void UnlockIcon::Arrive() {
  ShowButtons();
  if (auto* picture = GetObject().GetComponent<lk::Sprite>()) picture->SetEnabled(false);
  // The gift's wave member leaves the wave. An icon revealed by a gift outside the waves reports its
  // parent only when that is a wave member itself; reporting anything else while the wave list is empty
  // would make the spawner start a wave (or schedule the win) a second time.
  lk::Object* member = giftMember_.Get();
  if (!member && GetObject().Parent() && GetObject().Parent()->Tag() == tags::kGift)
    member = GetObject().Parent();
  if (ManagerEmnemy* spawner = ManagerEmnemy::Instance; spawner && member) spawner->CompleteAttack(member);
  giftMember_.Reset();
  GetObject().Hide();
}

void UnlockIcon::ShowButtons() {
  const std::string& tag = GetObject().Tag();
  auto show = [](const lk::Ref<lk::Object>& button) {
    if (lk::Object* b = button.Get()) b->Show();
  };
  if (tag == "unlocktulanh") {
    show(Tulanh);
  } else if (tag == "unlockboom") {
    show(IgBoom);
  } else if (tag == "unlockfire") {
    show(IgFire);
  } else if (tag == "unlockgun2") {
    show(IgGun2);
    show(IgGun1);
  } else if (tag == "unlockgun3") {
    show(IgGun3);
    show(IgGun1);
  }
}

void UnlockIcon::SetAnimatorEnabled(bool enabled) {
  if (auto* animator = GetObject().GetComponent<lk::Animator>()) animator->SetEnabled(enabled);
}

}  // namespace lanekeep
