#include "game/arsenal/Shot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/arsenal/Bullet.h"
#include "game/arsenal/ThrowSimulation.h"
#include "game/audio/MusicManager.h"
#include "game/items/ManagerItem.h"
#include "game/level/StoredKeys.h"
#include "game/menus/UIManaer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/ContactArea.h"

namespace lanekeep {

namespace {

// The turret's children holding each gun.
constexpr std::size_t kTurretM16 = 1;
constexpr std::size_t kTurretUzi = 2;
constexpr std::size_t kTurretShotGun = 3;

// The shotgun clip: 6 shells, one more per clip upgrade bought, up to 6 upgrades.
constexpr int kBaseClip = 6;
constexpr int kMaxClipUpgrades = 6;

constexpr float kDegreesPerRadian = 57.29578f;

// Shotgun reload delays: the first shell after a press or into an empty clip, and each further shell (s).
constexpr float kReloadAfterPress = 1.4f;
constexpr float kReloadNext = 0.6f;
// An empty automatic magazine is loaded after this long with the gun chosen (s).
constexpr float kMagazineDelay = 1.5f;
// A burst's fire timer starts here, so the first shot comes early (s).
constexpr float kBurstStart = 0.3f;
// Spread points drawn from for each Uzi and M16 shot.
constexpr int kSpreadUzi = 14;
constexpr int kSpreadM16 = 8;
// The muzzle flash shows this long after a shot (s).
constexpr float kFlashDelay = 0.1f;

// A gun's body controller: the first child of its first child.
lk::Ref<lk::Animator> BodyOf(const lk::Object* gun) {
  const lk::Object* holder = gun ? gun->Child(0) : nullptr;
  const lk::Object* body = holder ? holder->Child(0) : nullptr;
  return lk::MakeRef(body ? body->GetComponent<lk::Animator>() : nullptr);
}

// A gun's head controller: its second child.
lk::Ref<lk::Animator> HeadOf(const lk::Object* gun) {
  const lk::Object* head = gun ? gun->Child(1) : nullptr;
  return lk::MakeRef(head ? head->GetComponent<lk::Animator>() : nullptr);
}

void Activate(const lk::Ref<lk::Object>& object, bool active) {
  if (lk::Object* o = object.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}

// The parent's direct children, in order.
void FillFromChildren(std::vector<lk::Ref<lk::Object>>& list, const lk::Ref<lk::Object>& parent) {
  const lk::Object* p = parent.Get();
  if (!p) return;
  for (std::size_t i = 0; i < p->ChildCount(); ++i)
    list.push_back(lk::MakeRef(p->Child(i)));
}

// The first child of every slot holder under the parent: the shell or cartridge icons.
void FillIcons(std::vector<lk::Ref<lk::Object>>& list, const lk::Ref<lk::Object>& parent) {
  const lk::Object* p = parent.Get();
  if (!p) return;
  for (std::size_t i = 0; i < p->ChildCount(); ++i) {
    const lk::Object* holder = p->Child(i);
    list.push_back(lk::MakeRef(holder ? holder->Child(0) : nullptr));
  }
}

// A shell or cartridge is loaded when its icon is active in the scene.
bool Loaded(const std::vector<lk::Ref<lk::Object>>& icons, std::size_t index) {
  if (index >= icons.size()) return false;
  const lk::Object* icon = icons[index].Get();
  return icon && icon->ActiveInHierarchy();
}

// Loading shows an icon and its slot holder; unloading hides the icon.
void Load(const std::vector<lk::Ref<lk::Object>>& icons, std::size_t index) {
  if (index >= icons.size()) return;
  lk::Object* icon = icons[index].Get();
  if (!icon) return;
  if (lk::Object* holder = icon->Parent(); holder && !holder->ActiveSelf()) holder->SetActive(true);
  if (!icon->ActiveSelf()) icon->SetActive(true);
}

void Unload(const std::vector<lk::Ref<lk::Object>>& icons, std::size_t index) {
  if (index < icons.size()) Activate(icons[index], false);
}

// Unloads the highest loaded icon, searching from the last one down.
void UnloadHighest(const std::vector<lk::Ref<lk::Object>>& icons) {
  for (std::size_t i = icons.size(); i-- > 0;) {
    if (Loaded(icons, i)) {
      Unload(icons, i);
      return;
    }
  }
}

// Takes the first inactive object of a pool: null when every one is in use.
lk::Object* FirstInactive(std::vector<lk::Ref<lk::Object>>& pool, std::size_t& at) {
  for (std::size_t i = 0; i < pool.size(); ++i) {
    lk::Object* o = pool[i].Get();
    if (o && !o->ActiveSelf()) {
      at = i;
      return o;
    }
  }
  return nullptr;
}

}  // namespace

Shot* Shot::instance = nullptr;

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
  if (instance == this) instance = nullptr;
}

// Every level begins with the shotgun. Firing suspension (isstoptouche) is left as it is: the spawner of a
// UFO level may already have set it in its own start.
void Shot::Start() {
  Gun1();
  FindTurret();
  FillPools();
  for (const auto& icon : IgShot) {
    if (const lk::Object* i = icon.Get(); i && i->Parent()) Activate(lk::MakeRef(i->Parent()), true);
  }
  SizeClip();
}

void Shot::FindTurret() {
  lk::Object* turret = GetEngine().FindWithTag("canontype");
  CanonType = lk::MakeRef(turret);
  if (!turret) return;
  const lk::Object* m16 = turret->Child(kTurretM16);
  const lk::Object* uzi = turret->Child(kTurretUzi);
  const lk::Object* shotGun = turret->Child(kTurretShotGun);
  GunBodyM16 = BodyOf(m16);
  GunHeadM16 = HeadOf(m16);
  GunBodyUzi = BodyOf(uzi);
  GunHeadUzi = HeadOf(uzi);
  GunBodyShotGun = BodyOf(shotGun);
  GunHeadShotGun = HeadOf(shotGun);
}

void Shot::FillPools() {
  FillFromChildren(Bullet, TrasBullet);
  FillFromChildren(ExPlosionCanon, TrasExPlosionCanon);
  FillFromChildren(ExDameCanon, TrasExDameCanon);
  FillIcons(IgShot, TrasIgShot);
  FillFromChildren(Bullet2, TransBullet2);
  FillFromChildren(ExPlosionCanon2, TransExPlosionCanon2);
  FillFromChildren(ExDameCanon2, TransExDameCanon2);
  FillIcons(IgShot2, TransIgShot2);
  FillFromChildren(PointSumtGun2, TransPointSumtGun2);
  FillFromChildren(Bullet3, TransBullet3);
  FillFromChildren(ExPlosionCanon3, TransExPlosionCanon3);
  FillFromChildren(ExDameCanon3, TransExDameCanon3);
  FillIcons(IgShot3, TransIgShot3);
  FillFromChildren(PointSumtGun3, TransPointSumtGun3);
}

// The clip holds 6 shells plus one per upgrade bought; a stored value outside 1..6 counts as none. The slots
// beyond the clip are hidden. A clip display laid out with fewer slots than the clip keeps indexgun1 on its
// last slot, so the reload never looks past the display.
void Shot::SizeClip() {
  const lk::Settings* settings = GetEngine().GetSettings();
  int upgrades = settings ? settings->Read(keys::kCountBigClip) : 0;
  if (upgrades < 1 || upgrades > kMaxClipUpgrades) upgrades = 0;
  const int clip = kBaseClip + upgrades;
  indexgun1 = clip - 1;
  for (std::size_t i = static_cast<std::size_t>(clip); i < IgShot.size(); ++i) {
    if (const lk::Object* icon = IgShot[i].Get(); icon && icon->Parent())
      Activate(lk::MakeRef(icon->Parent()), false);
  }
  if (!IgShot.empty()) indexgun1 = std::min(indexgun1, static_cast<int>(IgShot.size()) - 1);
}

// --- Frame handler ---

void Shot::Update() {
  if (isTouchEnter) AimChosenGun();
  MoveDragIcons();
  if (FingerOverUi()) return;
  const lk::Input* input = GetEngine().GetService<lk::Input>();
  if (input && input->PointerWentDown() && !isstoptouche && touching) {
    if (input->IsPointerOverUi()) return;
    if (!isgift) HandlePress();
  }
  MoveAimMarkers();
  ShotGunReload();
  LoadMagazine(2);
  LoadMagazine(3);
  FireAutomatic(2);
  FireAutomatic(3);
}

bool Shot::PointerWorld(glm::vec3& world) const {
  const lk::Input* input = GetEngine().GetService<lk::Input>();
  const lk::Camera* camera = lk::Camera::Main(GetEngine());
  if (!input || !camera || !input->PointerPresent()) return false;
  world = camera->ScreenToWorld(input->PointerPosition());
  world.z = 0.0f;
  return true;
}

glm::vec3 Shot::PointerWorldPoint() const {
  glm::vec3 world{0.0f};
  PointerWorld(world);
  return world;
}

void Shot::AimChosenGun() {
  lk::Object* aim = Obj();
  glm::vec3 target{0.0f};
  if (!aim || !PointerWorld(target)) return;
  const glm::vec3 d = target - aim->GetTransform().Position();
  const float angle = std::atan2(d.y, d.x) * kDegreesPerRadian;
  aim->GetTransform().SetEulerAngles({0.0f, 0.0f, angle});
}

void Shot::MoveDragIcons() {
  const bool armed[] = {istouchbuttonboom, istouchbuttonfire, istouchbuttontulanh};
  const lk::Ref<lk::Object>* icons[] = {&IgBoomMove, &IgFireMove, &IgTulanhMove};
  glm::vec3 world{0.0f};
  const bool havePointer = PointerWorld(world);
  for (int i = 0; i < 3; ++i) {
    lk::Object* icon = icons[i]->Get();
    if (!icon) continue;
    if (!armed[i]) {
      if (icon->ActiveSelf()) icon->SetActive(false);
      continue;
    }
    if (!icon->ActiveSelf()) icon->SetActive(true);
    if (havePointer) icon->GetTransform().SetPosition(world);
  }
}

// A finger resting on a UI control holds everything but aiming and the drag icons. A held mouse button over
// a control counts the same, so that holding a button over the play field never fires with the mouse either.
bool Shot::FingerOverUi() const {
  const lk::Input* input = GetEngine().GetService<lk::Input>();
  if (!input) return false;
  for (const lk::Touch& touch : input->Touches()) {
    if (input->IsPointerOverUi(touch.id)) return true;
  }
  return input->PointerHeld() && input->IsPointerOverUi();
}

void Shot::HandlePress() {
  const lk::Input* input = GetEngine().GetService<lk::Input>();
  const lk::Camera* camera = lk::Camera::Main(GetEngine());
  raydistance = 0.0f;
  planGround = lk::Plane({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
  if (!input || !camera) return;
  const lk::Ray ray = camera->ScreenPointToRay(input->PointerPosition());
  if (!planGround.Raycast(ray, raydistance)) return;
  point = ray.GetPoint(raydistance);
  if (indexgun == 2 || indexgun == 3) {
    GunAnimationTrue(1);
  } else if (indexgun == 1 && Loaded(IgShot, 0)) {
    SpawnBullet();
    GunAnimationTrue(1);
  }
}

void Shot::MoveAimMarkers() {
  if (!touching) return;
  const lk::Ref<lk::Object>* marker = indexgun == 2   ? &PointMoveGun2
                                      : indexgun == 3 ? &PointMoveGun3
                                                      : nullptr;
  lk::Object* m = marker ? marker->Get() : nullptr;
  glm::vec3 world{0.0f};
  if (!m || !PointerWorld(world)) return;
  world.z = m->GetTransform().Position().z;
  m->GetTransform().SetPosition(world);
}

// --- Pointer events of the shooting area ---

void Shot::OnPointerDown() {
  isammo2 = true;
  touching = true;
}

void Shot::OnPointerUp() {
  touching = false;
  GunAnimationFalse(1);
}

void Shot::OnPointerEnter() {
  if (!ischeckMouse) isTouchEnter = true;
}

void Shot::OnPointerExit() {
  if (!ischeckMouse) isTouchEnter = false;
}

void Shot::BoxDis() {
  if (auto* area = GetObject().GetComponent<lk::ContactArea>()) area->SetEnabled(false);
}

void Shot::BoxEna() {
  if (auto* area = GetObject().GetComponent<lk::ContactArea>()) area->SetEnabled(true);
}

// --- Choosing a gun ---

void Shot::Gun1() {
  ChooseGun(1);
}

void Shot::Gun2() {
  ChooseGun(2);
}

void Shot::Gun3() {
  ChooseGun(3);
}

void Shot::ChooseGun(int gun) {
  indexgun = gun;
  const lk::Ref<lk::Object>* xanh[] = {&XanhGun1, &XanhGun2, &XanhGun3};
  const lk::Ref<lk::Object>* bang[] = {&BangGun1, &BangGun2, &BangGun3};
  const lk::Ref<lk::Object>* model[] = {&ObjShotGun, &ObjUzi, &ObjM16};
  const lk::Object* chosen = xanh[gun - 1]->Get();
  if (!chosen || !chosen->ActiveSelf()) {
    for (int i = 0; i < 3; ++i) {
      const bool on = i == gun - 1;
      Activate(*bang[i], on);
      Activate(*xanh[i], on);
      Activate(*model[i], on);
    }
  }
  if (gun != 1) BulletSetGun();
}

lk::Object* Shot::Obj() const {
  switch (indexgun) {
    case 1:
      return SetDirObjShotGun.Get();
    case 2:
      return SetDirObjUzi.Get();
    case 3:
      return SetDirObjM16.Get();
    default:
      return nullptr;
  }
}

lk::Object* Shot::Trs() const {
  switch (indexgun) {
    case 1:
      return PoShotGunEx.Get();
    case 2:
      return PoUziEx.Get();
    case 3:
      return PoM16Ex.Get();
    default:
      return nullptr;
  }
}

// --- Items ---

const char* Shot::ItemStockKey(int index) {
  switch (index) {
    case kItemBoom:
      return keys::kCountBoom;
    case kItemFire:
      return keys::kCountFire;
    case kItemTulanh:
      return keys::kCountTulanh;
    default:
      return nullptr;
  }
}

bool* Shot::HeldFlag(int index) {
  switch (index) {
    case kItemBoom:
      return &checkclickboom;
    case kItemFire:
      return &checkclickfire;
    case kItemTulanh:
      return &checkclicktulanh;
    default:
      return nullptr;
  }
}

bool* Shot::ArmedFlag(int index) {
  switch (index) {
    case kItemBoom:
      return &istouchbuttonboom;
    case kItemFire:
      return &istouchbuttonfire;
    case kItemTulanh:
      return &istouchbuttontulanh;
    default:
      return nullptr;
  }
}

bool Shot::AnyItemArmed() const {
  return istouchbuttonboom || istouchbuttonfire || istouchbuttontulanh;
}

void Shot::Clickdown(int index) {
  bool* held = HeldFlag(index);
  if (!held) return;
  *held = true;
  const lk::Settings* settings = GetEngine().GetSettings();
  if (settings && settings->Read(ItemStockKey(index)) > 0) *ArmedFlag(index) = true;
}

// An item armed on the press may have lost its stock while the button was held (a UFO takes the stock);
// then nothing is thrown and the stock is not driven below zero.
void Shot::Clickup(int index) {
  bool* held = HeldFlag(index);
  if (!held) return;
  bool* armed = ArmedFlag(index);
  lk::Settings* settings = GetEngine().GetSettings();
  if (*armed && settings) {
    const int stock = settings->Read(ItemStockKey(index));
    if (stock > 0) {
      if (index == kItemBoom && settings->Read(keys::kBantay) == 1 && ManagerItem::Instance)
        ManagerItem::Instance->BantayIntroDis();
      if (ThrowSimulation::Instance) ThrowSimulation::Instance->Call(PointerWorldPoint(), index);
      settings->Write(ItemStockKey(index), stock - 1);
      settings->Save();
      RefreshItemLabel(index);
    }
  }
  *armed = false;
  *held = false;
}

void Shot::RefreshItemLabel(int index) {
  ManagerItem* items = ManagerItem::Instance;
  if (!items) return;
  switch (index) {
    case kItemBoom:
      items->SetItemBoom();
      break;
    case kItemFire:
      items->SetItemFire();
      break;
    case kItemTulanh:
      items->SetItemTulanh();
      break;
    default:
      break;
  }
}

// --- Turret animation ---

lk::Animator* Shot::ChosenBody() const {
  switch (indexgun) {
    case 1:
      return GunBodyShotGun.Get();
    case 2:
      return GunBodyUzi.Get();
    case 3:
      return GunBodyM16.Get();
    default:
      return nullptr;
  }
}

lk::Animator* Shot::ChosenHead() const {
  switch (indexgun) {
    case 1:
      return GunHeadShotGun.Get();
    case 2:
      return GunHeadUzi.Get();
    case 3:
      return GunHeadM16.Get();
    default:
      return nullptr;
  }
}

void Shot::GunAnimationTrue(int index) {
  for (lk::Animator* gun : {ChosenBody(), ChosenHead()}) {
    if (!gun) continue;
    switch (index) {
      case 1:
        gun->SetBool("gun", true);
        break;
      case 2:
        gun->SetTrigger("lendan");
        break;
      case 3:
        gun->SetTrigger("die");
        break;
      case 4:
        gun->SetTrigger("continue");
        break;
      default:
        break;
    }
  }
}

void Shot::GunAnimationFalse(int index) {
  if (index != 1) return;
  for (lk::Animator* gun : {ChosenBody(), ChosenHead()}) {
    if (gun) gun->SetBool("gun", false);
  }
}

// --- Guns ---

int Shot::Stock(const char* key) const {
  const lk::Settings* settings = GetEngine().GetSettings();
  return settings ? settings->Read(key) : 0;
}

// The clip refills shell by shell while the player is not holding a press with shells left: the first shell
// 1.4 s after a press (or into an empty clip), each further one 0.6 s after the one before.
void Shot::ShotGunReload() {
  if (indexgun != 1 || IgShot.empty() || Loaded(IgShot, static_cast<std::size_t>(indexgun1))) return;
  const bool hasShell = Loaded(IgShot, 0);
  if (touching && hasShell) {
    timecount = 0.0f;
    return;
  }
  timecount += GetEngine().GetTime().deltaTime;
  timedelay = hasShell && !isammo2 ? kReloadNext : kReloadAfterPress;
  if (timecount <= timedelay) return;
  timecount = 0.0f;
  isammo2 = false;
  GunAnimationTrue(2);
  for (std::size_t i = 0; i < IgShot.size(); ++i) {
    if (!Loaded(IgShot, i)) {
      Load(IgShot, i);
      return;
    }
  }
}

// An empty magazine of the chosen automatic gun is loaded from the stock 1.5 s later.
void Shot::LoadMagazine(int gun) {
  const char* key = gun == 2 ? keys::kCountGun2 : keys::kCountGun3;
  const auto& icons = gun == 2 ? IgShot2 : IgShot3;
  const int stock = Stock(key);
  if (indexgun != gun || stock < 1 || isstoptouche || icons.empty() || Loaded(icons, 0)) return;
  timecount += GetEngine().GetTime().deltaTime;
  timedelay = kMagazineDelay;
  if (timecount <= kMagazineDelay) return;
  timecount = 0.0f;
  GunAnimationTrue(2);
  const std::size_t n = std::min(static_cast<std::size_t>(stock), icons.size());
  for (std::size_t i = 0; i < n; ++i)
    Load(icons, i);
}

// While held, each tick spends the highest loaded cartridge first and fires only if one is still loaded.
void Shot::FireAutomatic(int gun) {
  const bool uzi = gun == 2;
  float& timer = uzi ? timercountgun2 : timercountgun3;
  const float delay = uzi ? timerdelaygun2 : timerdelaygun3;
  if (indexgun != gun || !touching || AnyItemArmed() || isstoptouche) {
    timer = kBurstStart;
    return;
  }
  timer += GetEngine().GetTime().deltaTime;
  if (timer <= delay) return;
  timer = 0.0f;
  const char* key = uzi ? keys::kCountGun2 : keys::kCountGun3;
  const auto& icons = uzi ? IgShot2 : IgShot3;
  lk::Settings* settings = GetEngine().GetSettings();
  if (Loaded(icons, 0)) {
    UnloadHighest(icons);
    if (settings && settings->Read(key) > 0) settings->Write(key, settings->Read(key) - 1);
    if (ManagerItem* items = ManagerItem::Instance) uzi ? items->SetItemGun2() : items->SetItemGun3();
  }
  if (!Loaded(icons, 0)) {
    // The magazine ran dry: with no stock left, offer ammunition (once while the offer shows).
    lk::Object* offer = UIManaer::Instance ? UIManaer::Instance->BuyAmmoObj.Get() : nullptr;
    const bool noStock = !settings || settings->Read(key) < 1;
    if (noStock && offer && !offer->ActiveSelf()) offer->Show();
    return;
  }
  auto& spread = uzi ? PointSumtGun2 : PointSumtGun3;
  int& drawn = uzi ? indexpoint2 : indexpoint3;
  // A layout with fewer spread points than the gun draws from spreads over the ones it has.
  const int draws = std::min(uzi ? kSpreadUzi : kSpreadM16, static_cast<int>(spread.size()));
  if (draws < 1) return;
  drawn = GetEngine().Rng().Range(0, draws);
  const lk::Object* target = spread[static_cast<std::size_t>(drawn)].Get();
  if (!target) return;
  // With every bullet in flight the tick ends here: no shot, no sound.
  if (!Fire(uzi ? Bullet2 : Bullet3, target->GetTransform().Position())) return;
  if (MusicManager* music = MusicManager::Instance) uzi ? music->Uzi_Shot() : music->M16_Shot();
}

// Sends the first free bullet of the pool to `destination` and schedules the muzzle flash; false when
// every bullet is in flight.
bool Shot::Fire(std::vector<lk::Ref<lk::Object>>& pool, glm::vec3 destination) {
  std::size_t at = 0;
  lk::Object* bullet = FirstInactive(pool, at);
  if (!bullet) return false;
  // Out of the free list before its flight starts: a bullet that cannot fly hides at once and lists
  // itself again.
  pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  bullet->SetActive(true);
  if (auto* flight = bullet->GetComponent<lanekeep::Bullet>()) flight->MoveBullet(destination);
  Invoke("SetExCanon", kFlashDelay);
  return true;
}

void Shot::SpawnBullet() {
  const double now = GetEngine().GetTime().time;
  if (now <= nextShotTime) return;
  nextShotTime = static_cast<float>(now) + msBetweenShots;
  if (Loaded(IgShot, 0)) UnloadHighest(IgShot);
  if (Fire(Bullet, point)) {
    if (MusicManager* music = MusicManager::Instance) music->ShotGun_Shot();
  }
}

// Both automatic magazines show the stock at once: empty, the stock's first icons, or full.
void Shot::BulletSetGun() {
  const std::pair<const char*, const std::vector<lk::Ref<lk::Object>>*> guns[] = {
      {keys::kCountGun2, &IgShot2}, {keys::kCountGun3, &IgShot3}};
  for (const auto& [key, icons] : guns) {
    const int stock = Stock(key);
    const std::size_t n = stock <= 0 ? 0 : std::min(static_cast<std::size_t>(stock), icons->size());
    for (std::size_t i = 0; i < icons->size(); ++i) {
      if (i < n)
        Load(*icons, i);
      else
        Unload(*icons, i);
    }
  }
}

// --- Muzzle flashes and impact blasts ---

void Shot::SetExCanon() {
  std::vector<lk::Ref<lk::Object>>* pool = indexgun == 1   ? &ExPlosionCanon
                                           : indexgun == 2 ? &ExPlosionCanon2
                                           : indexgun == 3 ? &ExPlosionCanon3
                                                           : nullptr;
  const lk::Object* muzzle = Trs();
  if (!pool) return;
  std::size_t at = 0;
  lk::Object* flash = FirstInactive(*pool, at);
  if (!flash) return;
  if (muzzle) {
    flash->GetTransform().SetPosition(muzzle->GetTransform().Position());
    flash->GetTransform().SetEulerAngles(muzzle->GetTransform().EulerAngles());
  }
  flash->SetActive(true);
  pool->erase(pool->begin() + static_cast<std::ptrdiff_t>(at));
}

void Shot::ShowBlast(std::vector<lk::Ref<lk::Object>>& pool, glm::vec3 position) {
  std::size_t at = 0;
  lk::Object* blast = FirstInactive(pool, at);
  if (!blast) return;
  blast->GetTransform().SetPosition(position);
  blast->SetActive(true);
  pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
}

void Shot::SetDameCanonEx(glm::vec3 position) {
  ShowBlast(ExDameCanon, position);
}

void Shot::SetDameCanonEx2(glm::vec3 position) {
  ShowBlast(ExDameCanon2, position);
}

void Shot::SetDameCanonEx3(glm::vec3 position) {
  ShowBlast(ExDameCanon3, position);
}

}  // namespace lanekeep
