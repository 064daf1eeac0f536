// The weapon controller of a level scene: turns the pointer into aiming, shooting and item throws, holds the
// chosen gun and drives the turret's animations. Other scripts reach it through `instance` to suspend
// firing, freeze aiming at the end of a level and play the turret's "die" and "continue" animations. It also
// owns the pools and timers that the guns, bullets and muzzle flashes work on.
#pragma once

#include <cstddef>
#include <string>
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

class ManagerItem;

class Shot : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Shot>& type);

  using Pool = std::vector<lk::Ref<lk::Object>>;
  using ObjectField = lk::Ref<lk::Object> Shot::*;
  using PoolField = Pool Shot::*;

  // The weapon controller of the scene; null when the scene has none.
  static Shot* instance;

  // Gun numbers of the weapon buttons.
  static constexpr int kShotGun = 1;
  static constexpr int kUzi = 2;
  static constexpr int kM16 = 3;
  // Item indices of the item buttons.
  static constexpr int kItemBoom = 1;
  static constexpr int kItemFire = 2;
  static constexpr int kItemTulanh = 3;

  // Which of the designer's fields belong to one gun, with the gun's own numbers. The code works on this
  // table instead of a branch per gun; the autoplayer and the content checker read it too.
  struct GunFields {
    int gun;                  // 1 shotgun, 2 Uzi, 3 M16
    const char* name;         // as the player knows it
    const char* stockKey;     // stored cartridges; null for the shotgun, whose clip costs nothing
    const char* bulletTag;    // tag of its bullets; null for the shotgun (any other tag)
    const char* blastTag;     // tag of its impact blasts
    const char* flashTag;     // tag of its muzzle flashes
    std::size_t turretChild;  // the turret's child that holds the gun's animated model
    int spreadDraws;          // spread points a shot draws from; 0 for the shotgun, which aims at the press
    ObjectField aim;          // the part that turns to aim
    ObjectField muzzle;       // where its flash shows
    ObjectField model;        // shown only while it is chosen
    ObjectField bang;         // the weapon button's indicators; xanh active = chosen
    ObjectField xanh;
    ObjectField marker;  // the aim marker that follows the held pointer; null for the shotgun
    // Free lists and pools, each with the parent whose children fill it at start.
    PoolField bullets;
    ObjectField bulletParent;
    PoolField flashes;
    ObjectField flashParent;
    PoolField blasts;
    ObjectField blastParent;
    PoolField icons;  // the shell or cartridge icons: the first child of each slot holder
    ObjectField iconParent;
    PoolField spread;  // null for the shotgun
    ObjectField spreadParent;
    float Shot::*fireTimer;     // automatic fire; null for the shotgun
    float Shot::*fireInterval;  // seconds between automatic shots; null for the shotgun
    int Shot::*drawnPoint;      // the last spread point drawn; null for the shotgun
    lk::Ref<lk::Animator> Shot::*body;
    lk::Ref<lk::Animator> Shot::*head;
    void (Shot::*impact)(glm::vec3);  // SetDameCanonEx, 2 or 3
  };
  static const GunFields kGuns[3];
  // The row of gun `gun`; null for any other number.
  static const GunFields* GunOf(int gun);
  // The gun (1, 2, 3) whose model is the turret's child `child`; 0 for a child that holds none.
  static int GunOfTurretChild(std::size_t child);
  // The gun whose bullets carry `tag`: the Uzi's, the M16's, or else the shotgun's.
  static const GunFields& GunOfBulletTag(const std::string& tag);
  // The free list an effect with `tag` goes back to (a gun's blasts or flashes); null for any other tag.
  Pool* EffectListOf(const std::string& tag);

  // Which of the designer's fields belong to one thrown item.
  struct ItemFields {
    int index;                       // 1 bomb, 2 fire bottle, 3 freezer
    const char* name;                // as the player knows it
    const char* stockKey;            // stored stock
    const char* blastTag;            // tag of its blast
    bool Shot::*held;                // its button is held
    bool Shot::*armed;               // held and in stock
    ObjectField dragIcon;            // follows the pointer while armed
    void (ManagerItem::*refresh)();  // the item stock's counter of it
  };
  static const ItemFields kItems[3];
  // The row of item `index`; null for any other index.
  static const ItemFields* ItemOf(int index);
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

  // Takes the out-of-ammo notice away: the player chose a gun, or stock for the chosen one came back. A dry
  // gun fired again shows it again.
  void HideAmmoOffer();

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

  // --- Questions about a gun (1, 2, 3), for the autoplayer; false or 0 for an unknown gun ---
  // Slot `slot` of the gun's clip or magazine holds a shell or cartridge (its icon is active in the scene).
  bool RoundLoaded(int gun, std::size_t slot = 0) const;
  // The shotgun's clip is full.
  bool ClipFull() const;
  // A bullet of the gun's free list is ready to fly.
  bool FreeBullet(int gun) const;
  // The speed of the gun's bullets, read from one of them (world units per second); `fallback` when none
  // can be read.
  float BulletSpeed(int gun, float fallback) const;
  // Where the gun's spread points lie, on average, from its aim marker (world units, z = 0): its bullets
  // land around the marker moved by this. Zero for the shotgun.
  glm::vec3 SpreadOffset(int gun) const;
  // Seconds between the automatic gun's shots; 0 for the shotgun.
  float FireInterval(int gun) const;
  // Where the chosen gun's bullets leave from: its muzzle, or this object without one.
  glm::vec3 MuzzlePosition() const;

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
  void LoadMagazine(const GunFields& gun);
  void FireAutomatic(const GunFields& gun);
  bool Fire(Pool& pool, glm::vec3 destination);
  void ShowBlast(Pool& pool, glm::vec3 position);
  int Stock(const char* key) const;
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
