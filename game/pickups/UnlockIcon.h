// The icon a gift reveals for a newly available weapon or item: it presents itself, waits for the
// player's tap (shooting is blocked meanwhile), then flies small to the kind's button, shows the button and
// reports the gift as done to the wave spawner.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class UnlockIcon : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<UnlockIcon>& type);

  // The presentation flight is this much slower than the flight to the button (units/s).
  static constexpr float kPresentSlower = 5.0f;
  // Local scale while flying to the button.
  static constexpr float kFlyingScale = 0.4f;

  void OnEnable() override;
  void Update() override;
  void OnPointerDown() override;

  // The gift wave member that revealed this icon; reported to the spawner on arrival. Set by the gift.
  void SetGiftMember(lk::Object* member);

  // Where the icon presents itself.
  lk::Ref<lk::Object> target;
  // The kind's button.
  lk::Ref<lk::Object> targetItem;
  // Flight speed toward targetItem (units/s); toward target it is 5 less.
  float speed = 10.0f;
  // Has reached target.
  bool ismove = false;
  // Flying to targetItem (tapped).
  bool ismoveitem = false;
  // The level's buttons: freezer, bomb, fire bottle, M16, Uzi, shotgun.
  lk::Ref<lk::Object> Tulanh;
  lk::Ref<lk::Object> IgBoom;
  lk::Ref<lk::Object> IgFire;
  lk::Ref<lk::Object> IgGun3;
  lk::Ref<lk::Object> IgGun2;
  lk::Ref<lk::Object> IgGun1;

 private:
  void Arrive();
  void ShowButtons();
  void SetAnimatorEnabled(bool enabled);

  lk::Ref<lk::Object> giftMember_;
};

}  // namespace lanekeep
