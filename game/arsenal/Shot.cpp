/*
 * Holds the weapon controller's gun and item tables, its start-up, its frame order and the turret
 * animation. Each table row names members of Shot through member pointers, so one piece of code
 * serves every gun by reading this->*gun.field. Start fills the pools from the scene and then
 * sizes the clip, which needs the icons already collected; Update aims, takes presses, reloads and
 * fires in a fixed order. The lookups by gun number, turret child, tag or item index lead other
 * scripts to the same rows.
 */
#include "game/arsenal/Shot.h"

#include <algorithm>

#include "game/arsenal/ShotClip.h"
#include "game/items/ManagerItem.h"
#include "game/level/Pool.h"
#include "game/level/StoredKeys.h"
#include "game/level/Tags.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"

namespace lanekeep {

namespace {

// The shotgun clip: 6 shells, one more per clip upgrade bought, up to 6 upgrades.
constexpr int kBaseClip = 6;
constexpr int kMaxClipUpgrades = 6;

// A gun's body controller: the first child of its first child.
lk::Ref<lk::Animator> BodyOf(const lk::Object* gun) {
  // A missing gun, holder or body ends in a null reference, and the animation methods then pass
  // over that controller.
  const lk::Object* holder = gun ? gun->Child(0) : nullptr;
  const lk::Object* body = holder ? holder->Child(0) : nullptr;
  return lk::MakeRef(body ? body->GetComponent<lk::Animator>() : nullptr);
}

// A gun's head controller: its second child.
lk::Ref<lk::Animator> HeadOf(const lk::Object* gun) {
  const lk::Object* head = gun ? gun->Child(1) : nullptr;
  return lk::MakeRef(head ? head->GetComponent<lk::Animator>() : nullptr);
}

// The first child of every slot holder under the parent: the shell or cartridge icons.
void FillIcons(Shot::Pool& list, const lk::Ref<lk::Object>& parent) {
  const lk::Object* p = parent.Get();
  if (!p) return;
  for (std::size_t i = 0; i < p->ChildCount(); ++i) {
    const lk::Object* holder = p->Child(i);
    // An empty holder still adds a null entry, so an index in the list stays equal to the slot's
    // index on the display.
    list.push_back(lk::MakeRef(holder ? holder->Child(0) : nullptr));
  }
}

// Appends without clearing, so filling the same list twice would enter every child twice.
void FillFromChildren(Shot::Pool& list, const lk::Ref<lk::Object>& parent) {
  for (auto& child : pool::ChildrenOf(parent))
    list.push_back(std::move(child));
}

}  // namespace

// Set in Awake and cleared in OnDestroy, so users must test it for null, as Bullet and ExCanon do.
Shot* Shot::instance = nullptr;

// The spread: the Uzi draws from its first 14 spread points, the M16 from its first 8.
const Shot::GunFields Shot::kGuns[3] = {
    {kShotGun,
     "shotgun",
     nullptr,
     nullptr,
     tags::kBlastShotgun,
     tags::kFlashShotgun,
     3,
     0,
     &Shot::SetDirObjShotGun,
     &Shot::PoShotGunEx,
     &Shot::ObjShotGun,
     &Shot::BangGun1,
     &Shot::XanhGun1,
     nullptr,
     &Shot::Bullet,
     &Shot::TrasBullet,
     &Shot::ExPlosionCanon,
     &Shot::TrasExPlosionCanon,
     &Shot::ExDameCanon,
     &Shot::TrasExDameCanon,
     &Shot::IgShot,
     &Shot::TrasIgShot,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     &Shot::GunBodyShotGun,
     &Shot::GunHeadShotGun,
     &Shot::SetDameCanonEx},
    {kUzi,
     "Uzi",
     keys::kCountGun2,
     tags::kBulletUzi,
     tags::kBlastUzi,
     tags::kFlashUzi,
     2,
     14,
     &Shot::SetDirObjUzi,
     &Shot::PoUziEx,
     &Shot::ObjUzi,
     &Shot::BangGun2,
     &Shot::XanhGun2,
     &Shot::PointMoveGun2,
     &Shot::Bullet2,
     &Shot::TransBullet2,
     &Shot::ExPlosionCanon2,
     &Shot::TransExPlosionCanon2,
     &Shot::ExDameCanon2,
     &Shot::TransExDameCanon2,
     &Shot::IgShot2,
     &Shot::TransIgShot2,
     &Shot::PointSumtGun2,
     &Shot::TransPointSumtGun2,
     &Shot::timercountgun2,
     &Shot::timerdelaygun2,
     &Shot::indexpoint2,
     &Shot::GunBodyUzi,
     &Shot::GunHeadUzi,
     &Shot::SetDameCanonEx2},
    {kM16,
     "M16",
     keys::kCountGun3,
     tags::kBulletM16,
     tags::kBlastM16,
     tags::kFlashM16,
     1,
     8,
     &Shot::SetDirObjM16,
     &Shot::PoM16Ex,
     &Shot::ObjM16,
     &Shot::BangGun3,
     &Shot::XanhGun3,
     &Shot::PointMoveGun3,
     &Shot::Bullet3,
     &Shot::TransBullet3,
     &Shot::ExPlosionCanon3,
     &Shot::TransExPlosionCanon3,
     &Shot::ExDameCanon3,
     &Shot::TransExDameCanon3,
     &Shot::IgShot3,
     &Shot::TransIgShot3,
     &Shot::PointSumtGun3,
     &Shot::TransPointSumtGun3,
     &Shot::timercountgun3,
     &Shot::timerdelaygun3,
     &Shot::indexpoint3,
     &Shot::GunBodyM16,
     &Shot::GunHeadM16,
     &Shot::SetDameCanonEx3},
};

// The rows stand in index order because ItemOf reads row index - 1. The values are matched by
// position to the members of ItemFields, so a member added or moved there must be added or moved
// in each row too.
const Shot::ItemFields Shot::kItems[3] = {
    {kItemBoom, "bomb", keys::kCountBoom, tags::kBlastBoom, &Shot::checkclickboom, &Shot::istouchbuttonboom,
     &Shot::IgBoomMove, &ManagerItem::SetItemBoom},
    {kItemFire, "fire bottle", keys::kCountFire, tags::kBlastFire, &Shot::checkclickfire,
     &Shot::istouchbuttonfire, &Shot::IgFireMove, &ManagerItem::SetItemFire},
    {kItemTulanh, "freezer", keys::kCountTulanh, tags::kBlastTulanh, &Shot::checkclicktulanh,
     &Shot::istouchbuttontulanh, &Shot::IgTulanhMove, &ManagerItem::SetItemTulanh},
};

const Shot::GunFields* Shot::GunOf(int gun) {
  // Relies on kGuns being in gun order: gun 3 reads row 2, the M16. The range test keeps numbers
  // such as 0 or 4 from reading outside the table.
  return gun >= 1 && gun <= 3 ? &kGuns[gun - 1] : nullptr;
}

// Searches the rows because the turret's children are not in gun order: child 3 is the shotgun,
// child 2 the Uzi and child 1 the M16. Child 0 matches no row and gives 0.
int Shot::GunOfTurretChild(std::size_t child) {
  for (const GunFields& gun : kGuns) {
    if (gun.turretChild == child) return gun.gun;
  }
  return 0;
}

const Shot::GunFields& Shot::GunOfBulletTag(const std::string& tag) {
  for (const GunFields& gun : kGuns) {
    // The null test must come first: the shotgun's row has no bullet tag, and comparing a
    // std::string with a null pointer is undefined.
    if (gun.bulletTag && tag == gun.bulletTag) return gun;
  }
  return kGuns[0];
}

// Returns the address of the member list itself, so what ExCanon gives back lands in this
// controller's pool. Item blasts have their tags in kItems, which is not searched here.
Shot::Pool* Shot::EffectListOf(const std::string& tag) {
  for (const GunFields& gun : kGuns) {
    if (tag == gun.blastTag) return &(this->*gun.blasts);
    if (tag == gun.flashTag) return &(this->*gun.flashes);
  }
  return nullptr;
}

const Shot::ItemFields* Shot::ItemOf(int index) {
  return index >= 1 && index <= 3 ? &kItems[index - 1] : nullptr;
}

const char* Shot::ItemStockKey(int index) {
  const ItemFields* item = ItemOf(index);
  return item ? item->stockKey : nullptr;
}

// Describes the designer's settings and the pools' parents. The pools themselves, the clip's last
// index and the last drawn spread points are left out, being working state set while the level
// runs.
void Shot::Describe(lk::TypeBuilder<Shot>& type) {
  type.Field("indexgun", &Shot::indexgun)
      .Field("SetDirObjShotGun", &Shot::SetDirObjShotGun)
      .Field("SetDirObjUzi", &Shot::SetDirObjUzi)
      .Field("SetDirObjM16", &Shot::SetDirObjM16)
      .Field("PoShotGunEx", &Shot::PoShotGunEx)
      .Field("PoUziEx", &Shot::PoUziEx)
      .Field("PoM16Ex", &Shot::PoM16Ex)
      .Field("ObjShotGun", &Shot::ObjShotGun)
      .Field("ObjUzi", &Shot::ObjUzi)
      .Field("ObjM16", &Shot::ObjM16)
      .Field("BangGun1", &Shot::BangGun1)
      .Field("BangGun2", &Shot::BangGun2)
      .Field("BangGun3", &Shot::BangGun3)
      .Field("XanhGun1", &Shot::XanhGun1)
      .Field("XanhGun2", &Shot::XanhGun2)
      .Field("XanhGun3", &Shot::XanhGun3)
      .Field("CanonType", &Shot::CanonType)
      .Field("touching", &Shot::touching)
      .Field("isTouchEnter", &Shot::isTouchEnter)
      .Field("ischeckMouse", &Shot::ischeckMouse)
      .Field("isstoptouche", &Shot::isstoptouche)
      .Field("isgift", &Shot::isgift)
      .Field("checkclickboom", &Shot::checkclickboom)
      .Field("checkclickfire", &Shot::checkclickfire)
      .Field("checkclicktulanh", &Shot::checkclicktulanh)
      .Field("istouchbuttonboom", &Shot::istouchbuttonboom)
      .Field("istouchbuttonfire", &Shot::istouchbuttonfire)
      .Field("istouchbuttontulanh", &Shot::istouchbuttontulanh)
      .Field("IgBoomMove", &Shot::IgBoomMove)
      .Field("IgFireMove", &Shot::IgFireMove)
      .Field("IgTulanhMove", &Shot::IgTulanhMove)
      .Field("TrasBullet", &Shot::TrasBullet)
      .Field("TrasExPlosionCanon", &Shot::TrasExPlosionCanon)
      .Field("TrasExDameCanon", &Shot::TrasExDameCanon)
      .Field("TrasIgShot", &Shot::TrasIgShot)
      .Field("TransBullet2", &Shot::TransBullet2)
      .Field("TransExPlosionCanon2", &Shot::TransExPlosionCanon2)
      .Field("TransExDameCanon2", &Shot::TransExDameCanon2)
      .Field("TransIgShot2", &Shot::TransIgShot2)
      .Field("TransPointSumtGun2", &Shot::TransPointSumtGun2)
      .Field("TransBullet3", &Shot::TransBullet3)
      .Field("TransExPlosionCanon3", &Shot::TransExPlosionCanon3)
      .Field("TransExDameCanon3", &Shot::TransExDameCanon3)
      .Field("TransIgShot3", &Shot::TransIgShot3)
      .Field("TransPointSumtGun3", &Shot::TransPointSumtGun3)
      .Field("PointMoveGun2", &Shot::PointMoveGun2)
      .Field("PointMoveGun3", &Shot::PointMoveGun3)
      .Field("timecount", &Shot::timecount)
      .Field("timedelay", &Shot::timedelay)
      .Field("msBetweenShots", &Shot::msBetweenShots)
      .Field("nextShotTime", &Shot::nextShotTime)
      .Field("timercountgun2", &Shot::timercountgun2)
      .Field("timerdelaygun2", &Shot::timerdelaygun2)
      .Field("timercountgun3", &Shot::timercountgun3)
      .Field("timerdelaygun3", &Shot::timerdelaygun3);
  // Callers that use these names as strings, such as delayed calls, are not checked by the
  // compiler, so a name changed here must be changed at each use as well.
  type.Method("Gun1", &Shot::Gun1)
      .Method("Gun2", &Shot::Gun2)
      .Method("Gun3", &Shot::Gun3)
      .Method("Clickdown", &Shot::Clickdown)
      .Method("Clickup", &Shot::Clickup)
      .Method("GunAnimationTrue", &Shot::GunAnimationTrue)
      .Method("GunAnimationFalse", &Shot::GunAnimationFalse)
      .Method("BoxDis", &Shot::BoxDis)
      .Method("BoxEna", &Shot::BoxEna)
      .Method("SpawnBullet", &Shot::SpawnBullet)
      .Method("BulletSetGun", &Shot::BulletSetGun)
      .Method("SetExCanon", &Shot::SetExCanon);
}

void Shot::Awake() {
  instance = this;
}

void Shot::OnDestroy() {
  // Clears only its own registration: if another controller has woken since, the pointer is that
  // one's and must stay.
  if (instance == this) instance = nullptr;
}

// Every level begins with the shotgun. Firing suspension (isstoptouche) is left as it is: the spawner of a
// UFO level may already have set it in its own start.
void Shot::Start() {
  Gun1();
  FindTurret();
  FillPools();
  // Shows every slot holder first; SizeClip afterwards hides the surplus ones, so the two steps
  // cannot be swapped.
  for (const auto& icon : IgShot) {
    if (const lk::Object* i = icon.Get(); i && i->Parent()) clip::Activate(lk::MakeRef(i->Parent()), true);
  }
  SizeClip();
}

void Shot::FindTurret() {
  lk::Object* turret = GetEngine().FindWithTag(tags::kTurret);
  CanonType = lk::MakeRef(turret);
  // Without a turret the body and head references stay null, and turret animation calls have no
  // effect.
  if (!turret) return;
  for (const GunFields& gun : kGuns) {
    const lk::Object* model = turret->Child(gun.turretChild);
    this->*gun.body = BodyOf(model);
    this->*gun.head = HeadOf(model);
  }
}

// Each gun's bullets, flashes, blasts, icons and spread points, gun by gun.
void Shot::FillPools() {
  for (const GunFields& gun : kGuns) {
    FillFromChildren(this->*gun.bullets, this->*gun.bulletParent);
    FillFromChildren(this->*gun.flashes, this->*gun.flashParent);
    FillFromChildren(this->*gun.blasts, this->*gun.blastParent);
    FillIcons(this->*gun.icons, this->*gun.iconParent);
    // The shotgun has neither a spread list nor a spread parent, and using a null member pointer
    // would be undefined, so this one test guards both.
    if (gun.spread) FillFromChildren(this->*gun.spread, this->*gun.spreadParent);
  }
}

// The clip holds 6 shells plus one per upgrade bought; a stored value outside 1..6 counts as none. The slots
// beyond the clip are hidden. A clip display laid out with fewer slots than the clip keeps indexgun1 on its
// last slot, so the reload never looks past the display.
void Shot::SizeClip() {
  const lk::Settings* settings = GetEngine().GetSettings();
  int upgrades = settings ? settings->Read(keys::kCountBigClip) : 0;
  // An out-of-range count is dropped to 0, not clamped to the nearest limit: a stored 7 gives the
  // basic 6 shells, not 12.
  if (upgrades < 1 || upgrades > kMaxClipUpgrades) upgrades = 0;
  const int clipSize = kBaseClip + upgrades;
  // With 2 upgrades the clip holds 8 shells, indexgun1 becomes 7, and the holders from index 8 on
  // are hidden below.
  indexgun1 = clipSize - 1;
  for (std::size_t i = static_cast<std::size_t>(clipSize); i < IgShot.size(); ++i) {
    if (const lk::Object* icon = IgShot[i].Get(); icon && icon->Parent())
      clip::Activate(lk::MakeRef(icon->Parent()), false);
  }
  // With 2 upgrades but only 7 icons, indexgun1 drops from 7 to 6. An empty list is skipped, since
  // its size minus 1 would make the index -1.
  if (!IgShot.empty()) indexgun1 = std::min(indexgun1, static_cast<int>(IgShot.size()) - 1);
}

// --- Frame handler ---

void Shot::Update() {
  // Aiming and the drag icons come before the early returns, so they keep following the pointer
  // while it is over the interface.
  if (isTouchEnter) AimChosenGun();
  MoveDragIcons();
  // Leaving here skips reloading and automatic fire as well as the press.
  if (FingerOverUi()) return;
  const lk::Input* input = GetEngine().GetService<lk::Input>();
  if (input && input->PointerWentDown() && !isstoptouche && touching) {
    if (input->IsPointerOverUi()) return;
    // A waiting gift swallows only the press: unlike the return above, the frame goes on to the
    // reloads and the automatic guns.
    if (!isgift) HandlePress();
  }
  MoveAimMarkers();
  ShotGunReload();
  // Both magazines are loaded before either gun fires, so the fire step works on the magazine as
  // this frame's loading left it. Rows 1 and 2 are the Uzi and the M16.
  LoadMagazine(kGuns[1]);
  LoadMagazine(kGuns[2]);
  FireAutomatic(kGuns[1]);
  FireAutomatic(kGuns[2]);
}

// --- The chosen gun's parts ---

lk::Object* Shot::Obj() const {
  // indexgun is a designer's field and may hold any number, so the row is tested before use. The
  // row stores only which member to read; this-> supplies the controller it is read from.
  const GunFields* gun = GunOf(indexgun);
  return gun ? (this->*gun->aim).Get() : nullptr;
}

lk::Object* Shot::Trs() const {
  const GunFields* gun = GunOf(indexgun);
  return gun ? (this->*gun->muzzle).Get() : nullptr;
}

// Looks the controller up on each call, so a change of indexgun takes effect at the next animation
// call.
lk::Animator* Shot::ChosenBody() const {
  const GunFields* gun = GunOf(indexgun);
  return gun ? (this->*gun->body).Get() : nullptr;
}

lk::Animator* Shot::ChosenHead() const {
  const GunFields* gun = GunOf(indexgun);
  return gun ? (this->*gun->head).Get() : nullptr;
}

// --- Turret animation ---

void Shot::GunAnimationTrue(int index) {
  // The animation of each call: 1 the boolean "gun" on; 2, 3, 4 a trigger.
  static constexpr const char* kTriggers[] = {nullptr, "lendan", "die", "continue"};
  // Keeps index - 1 inside kTriggers: index 3 reads entry 2, "die". The null entry 0 is never
  // passed on, because index 1 takes the boolean branch.
  if (index < 1 || index > 4) return;
  for (lk::Animator* gun : {ChosenBody(), ChosenHead()}) {
    // Body and head are tested separately, so a gun with only one of them still animates that
    // part.
    if (!gun) continue;
    if (index == 1)
      gun->SetBool("gun", true);
    else
      gun->SetTrigger(kTriggers[index - 1]);
  }
}

void Shot::GunAnimationFalse(int index) {
  // Only index 1 has a state to switch off; indices 2 to 4 fire triggers.
  if (index != 1) return;
  // Reaches only the gun chosen at the time of the call, so after a change of indexgun the earlier
  // gun's boolean is not touched here.
  for (lk::Animator* gun : {ChosenBody(), ChosenHead()}) {
    if (gun) gun->SetBool("gun", false);
  }
}

}  // namespace lanekeep
