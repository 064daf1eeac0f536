// The weapon controller of a level scene: turns the pointer into aiming, shooting and item throws, holds the
// chosen gun and drives the turret's animations. Other scripts reach it through `instance` to suspend
// firing, freeze aiming at the end of a level and play the turret's "die" and "continue" animations.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Animator;
class Object;
}  // namespace lk

namespace lanekeep {

class Shot : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Shot>& type);

  // The weapon controller of the scene; null when the scene has none.
  static Shot* instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Turret animation on the body and the head of the chosen gun: 1 boolean "gun" on, 2 trigger "lendan",
  // 3 trigger "die", 4 trigger "continue"; any other index does nothing.
  void GunAnimationTrue(int index);
  // 1: boolean "gun" off; any other index does nothing.
  void GunAnimationFalse(int index);

  // The chosen gun: 1 shotgun, 2 Uzi, 3 M16.
  int indexgun = 1;
  // The pointer is over the shooting area; the chosen gun aims at it.
  bool isTouchEnter = false;
  // Aiming is frozen: moving onto or off the shooting area no longer changes isTouchEnter.
  bool ischeckMouse = false;
  // Firing is suspended.
  bool isstoptouche = false;
  // The turret (tagged "canontype"), found at start.
  lk::Ref<lk::Object> CanonType;

 private:
  // Finds the turret and the body and head controllers of its three guns.
  void FindTurret();
  // The body and head controllers of the chosen gun; null for an unknown gun.
  lk::Animator* ChosenBody() const;
  lk::Animator* ChosenHead() const;

  lk::Ref<lk::Animator> GunBodyShotGun;
  lk::Ref<lk::Animator> GunHeadShotGun;
  lk::Ref<lk::Animator> GunBodyUzi;
  lk::Ref<lk::Animator> GunHeadUzi;
  lk::Ref<lk::Animator> GunBodyM16;
  lk::Ref<lk::Animator> GunHeadM16;
};

}  // namespace lanekeep
