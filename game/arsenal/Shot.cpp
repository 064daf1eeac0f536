#include "game/arsenal/Shot.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"

namespace lanekeep {

namespace {

// The turret's children holding each gun.
constexpr std::size_t kTurretM16 = 1;
constexpr std::size_t kTurretUzi = 2;
constexpr std::size_t kTurretShotGun = 3;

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

}  // namespace

Shot* Shot::instance = nullptr;

void Shot::Describe(lk::TypeBuilder<Shot>& type) {
  type.Field("indexgun", &Shot::indexgun)
      .Field("isTouchEnter", &Shot::isTouchEnter)
      .Field("ischeckMouse", &Shot::ischeckMouse)
      .Field("isstoptouche", &Shot::isstoptouche)
      .Field("CanonType", &Shot::CanonType);
  type.Method("GunAnimationTrue", &Shot::GunAnimationTrue)
      .Method("GunAnimationFalse", &Shot::GunAnimationFalse);
}

void Shot::Awake() {
  instance = this;
}

void Shot::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The rest of the start-up (gun choice, pools, clip size) is completed with the weapon controller.
void Shot::Start() {
  FindTurret();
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

}  // namespace lanekeep
