// The weapon controller of a level scene: turns the pointer into aiming, shooting and item throws, holds the
// chosen gun and drives the turret's animations. Other scripts reach it through `instance` to suspend
// firing, freeze aiming at the end of a level and play the turret's "die" and "continue" animations. It also
// owns the pools and timers that the guns, bullets and muzzle flashes work on.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"
#include "platform/camera/Plane.h"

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

  // Item indices of the item buttons.
  static constexpr int kItemBoom = 1;
  static constexpr int kItemFire = 2;
  static constexpr int kItemTulanh = 3;
  // The stored stock key of an item index ("countboom" ...); null for any other index.
  static const char* ItemStockKey(int index);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Pointer events of the shooting area (the contact area on this object).
  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;

  // Weapon buttons: choose the shotgun, the Uzi or the M16.
  void Gun1();
  void Gun2();
  void Gun3();

  // Item buttons (1 bomb, 2 fire bottle, 3 freezer): pressed arms the item when it is in stock; released
  // throws an armed item to the pointer, wherever the pointer then is.
  void Clickdown(int index);
  void Clickup(int index);

  // Turret animation on the body and the head of the chosen gun: 1 boolean "gun" on, 2 trigger "lendan",
  // 3 trigger "die", 4 trigger "continue"; any other index does nothing.
  void GunAnimationTrue(int index);
  // 1: boolean "gun" off; any other index does nothing.
  void GunAnimationFalse(int index);

  // Switch the shooting area's contact area off and on (while an unlock gift waits to be tapped).
  void BoxDis();
  void BoxEna();

  // The aiming object and the muzzle of the chosen gun; null for an unknown gun.
  lk::Object* Obj() const;
  lk::Object* Trs() const;

  // Fire the shotgun at `point` (at most once per msBetweenShots); load both automatic magazines from the
  // stock at once; show the chosen gun's muzzle flash (a delayed call 0.1 s after each shot); show the
  // shotgun's, the Uzi's or the M16's impact blast where a bullet arrives.
  void SpawnBullet();
  void BulletSetGun();
  void SetExCanon();
  void SetDameCanonEx(glm::vec3 position);
  void SetDameCanonEx2(glm::vec3 position);
  void SetDameCanonEx3(glm::vec3 position);

  // The pointer's screen position through the main camera, on z = 0; the origin without a camera or
  // before the pointer's first event.
  glm::vec3 PointerWorldPoint() const;
  // True while any of the three items is armed (the automatic guns hold fire then).
  bool AnyItemArmed() const;

  // --- Weapon choice and aiming ---
  // The chosen gun: 1 shotgun, 2 Uzi, 3 M16.
  int indexgun = 1;
  // The part of each gun that turns to aim.
  lk::Ref<lk::Object> SetDirObjShotGun;
  lk::Ref<lk::Object> SetDirObjUzi;
  lk::Ref<lk::Object> SetDirObjM16;
  // The gun muzzles, where each gun's muzzle flash shows.
  lk::Ref<lk::Object> PoShotGunEx;
  lk::Ref<lk::Object> PoUziEx;
  lk::Ref<lk::Object> PoM16Ex;
  // The gun models; only the chosen one is active.
  lk::Ref<lk::Object> ObjShotGun;
  lk::Ref<lk::Object> ObjUzi;
  lk::Ref<lk::Object> ObjM16;
  // Indicator pairs of the weapon buttons; an active XanhGun means its gun is chosen.
  lk::Ref<lk::Object> BangGun1;
  lk::Ref<lk::Object> BangGun2;
  lk::Ref<lk::Object> BangGun3;
  lk::Ref<lk::Object> XanhGun1;
  lk::Ref<lk::Object> XanhGun2;
  lk::Ref<lk::Object> XanhGun3;
  // The turret (tagged "canontype"), found at start.
  lk::Ref<lk::Object> CanonType;

  // --- Pointer state ---
  // Pressed on the shooting area and not yet released.
  bool touching = false;
  // The pointer is over the shooting area; the chosen gun aims at it.
  bool isTouchEnter = false;
  // Aiming is frozen: moving onto or off the shooting area no longer changes isTouchEnter.
  bool ischeckMouse = false;
  // Firing is suspended.
  bool isstoptouche = false;
  // An unlock gift waits to be tapped; the shotgun holds fire.
  bool isgift = false;
  // The ground plane of the last press: normal (0, 0, 1) through the origin.
  lk::Plane planGround;

  // --- Thrown items ---
  // The item's button is held.
  bool checkclickboom = false;
  bool checkclickfire = false;
  bool checkclicktulanh = false;
  // The item is armed: its button is held and it is in stock.
  bool istouchbuttonboom = false;
  bool istouchbuttonfire = false;
  bool istouchbuttontulanh = false;
  // Drag icons that follow the pointer while the item is armed.
  lk::Ref<lk::Object> IgBoomMove;
  lk::Ref<lk::Object> IgFireMove;
  lk::Ref<lk::Object> IgTulanhMove;

  // --- Gun pools, each filled at start from its parent's children ---
  // Shotgun: bullets free to fire, muzzle flashes, impact blasts, shell icons of the clip.
  std::vector<lk::Ref<lk::Object>> Bullet;
  std::vector<lk::Ref<lk::Object>> ExPlosionCanon;
  std::vector<lk::Ref<lk::Object>> ExDameCanon;
  std::vector<lk::Ref<lk::Object>> IgShot;
  lk::Ref<lk::Object> TrasBullet;
  lk::Ref<lk::Object> TrasExPlosionCanon;
  lk::Ref<lk::Object> TrasExDameCanon;
  lk::Ref<lk::Object> TrasIgShot;
  // Uzi: the same, and the spread points around its aim marker.
  std::vector<lk::Ref<lk::Object>> Bullet2;
  std::vector<lk::Ref<lk::Object>> ExPlosionCanon2;
  std::vector<lk::Ref<lk::Object>> ExDameCanon2;
  std::vector<lk::Ref<lk::Object>> IgShot2;
  std::vector<lk::Ref<lk::Object>> PointSumtGun2;
  lk::Ref<lk::Object> TransBullet2;
  lk::Ref<lk::Object> TransExPlosionCanon2;
  lk::Ref<lk::Object> TransExDameCanon2;
  lk::Ref<lk::Object> TransIgShot2;
  lk::Ref<lk::Object> TransPointSumtGun2;
  // M16: the same.
  std::vector<lk::Ref<lk::Object>> Bullet3;
  std::vector<lk::Ref<lk::Object>> ExPlosionCanon3;
  std::vector<lk::Ref<lk::Object>> ExDameCanon3;
  std::vector<lk::Ref<lk::Object>> IgShot3;
  std::vector<lk::Ref<lk::Object>> PointSumtGun3;
  lk::Ref<lk::Object> TransBullet3;
  lk::Ref<lk::Object> TransExPlosionCanon3;
  lk::Ref<lk::Object> TransExDameCanon3;
  lk::Ref<lk::Object> TransIgShot3;
  lk::Ref<lk::Object> TransPointSumtGun3;
  // Aim markers of the Uzi and the M16; they follow the held pointer.
  lk::Ref<lk::Object> PointMoveGun2;
  lk::Ref<lk::Object> PointMoveGun3;

  // --- Timers (s) ---
  // Reload timer shared by the three guns, and the delay in force.
  float timecount = 0.0f;
  float timedelay = 0.0f;
  // The shotgun's minimum time between shots and the game time of the next allowed shot.
  float msBetweenShots = 0.0f;
  float nextShotTime = 0.0f;
  // Fire timers and fire intervals of the Uzi and the M16.
  float timercountgun2 = 0.0f;
  float timerdelaygun2 = 0.0f;
  float timercountgun3 = 0.0f;
  float timerdelaygun3 = 0.0f;

  // --- Working state shared with the guns' code (not designer settings) ---
  // Set by every press on the shooting area; the shotgun reload reads and clears it.
  bool isammo2 = false;
  // Distance along the pointer ray to planGround at the last press (world units).
  float raydistance = 0.0f;
  // The fire point of the last press, where the shotgun's bullet goes.
  glm::vec3 point{0.0f};
  // Index of the last shell slot of the shotgun clip (clip size minus 1).
  int indexgun1 = 5;
  // The spread point of the last Uzi and M16 shot.
  int indexpoint2 = 0;
  int indexpoint3 = 0;

 private:
  // Frame handler steps.
  void AimChosenGun();
  void MoveDragIcons();
  bool FingerOverUi() const;
  void HandlePress();
  void MoveAimMarkers();
  // The pointer's world point on z = 0; false without a camera or before the pointer's first event.
  bool PointerWorld(glm::vec3& world) const;
  // Gun steps.
  void ShotGunReload();
  void LoadMagazine(int gun);
  void FireAutomatic(int gun);
  bool Fire(std::vector<lk::Ref<lk::Object>>& pool, glm::vec3 destination);
  void ShowBlast(std::vector<lk::Ref<lk::Object>>& pool, glm::vec3 position);
  int Stock(const char* key) const;
  // Items: the held and armed flags of an item index; null for an unknown index.
  bool* HeldFlag(int index);
  bool* ArmedFlag(int index);
  void RefreshItemLabel(int index);
  // Start-up steps.
  void FindTurret();
  void FillPools();
  void SizeClip();
  void ChooseGun(int gun);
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
