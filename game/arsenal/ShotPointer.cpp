// The weapon controller's pointer side: the pointer's world point, aiming the chosen gun, a press on the
// shooting area, the aim markers of the automatic guns, the shooting area's own events and the choice of gun.
#include <cmath>

#include "game/arsenal/Shot.h"
#include "game/arsenal/ShotClip.h"
#include "game/menus/UIManaer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/ContactArea.h"

namespace lanekeep {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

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
  if (indexgun == kUzi || indexgun == kM16) {
    GunAnimationTrue(1);
  } else if (indexgun == kShotGun && clip::Loaded(IgShot, 0)) {
    SpawnBullet();
    GunAnimationTrue(1);
  }
}

void Shot::MoveAimMarkers() {
  if (!touching) return;
  const GunFields* gun = GunOf(indexgun);
  lk::Object* m = gun && gun->marker ? (this->*gun->marker).Get() : nullptr;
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
  ChooseGun(kShotGun);
}

void Shot::Gun2() {
  ChooseGun(kUzi);
}

void Shot::Gun3() {
  ChooseGun(kM16);
}

void Shot::ChooseGun(int gun) {
  indexgun = gun;
  HideAmmoOffer();
  const lk::Object* chosen = (this->*kGuns[gun - 1].xanh).Get();
  if (!chosen || !chosen->ActiveSelf()) {
    for (const GunFields& each : kGuns) {
      const bool on = each.gun == gun;
      clip::Activate(this->*each.bang, on);
      clip::Activate(this->*each.xanh, on);
      clip::Activate(this->*each.model, on);
    }
  }
  // One row of rounds shows at a time, the chosen gun's: both automatic guns' magazines are filled together,
  // and two rows would read as one gun with twice the rounds.
  for (const GunFields& each : kGuns)
    clip::Activate(this->*each.iconParent, each.gun == gun);
  if (gun != kShotGun) BulletSetGun();
}

void Shot::HideAmmoOffer() {
  lk::Object* offer = UIManaer::Instance ? UIManaer::Instance->BuyAmmoObj.Get() : nullptr;
  if (offer) offer->Hide();
}

}  // namespace lanekeep
