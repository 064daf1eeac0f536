/*
 * Moves the balloon along a straight base line with a sine offset on top, until its x passes the
 * end object and it hides itself. A hit switches off the sprites but leaves the object active, so
 * Update carries on and FlyCoin, which tests ActiveSelf, does not relaunch the balloon before the
 * flight is over. OnEnable brings the sprites back and takes a new base line for the next flight.
 */
#include "game/items/FlyflowSin.h"

#include <cmath>

#include "game/level/ManagerScore.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/render/Sprite.h"

namespace lanekeep {
namespace {

// Only a shotgun impact counts; the automatic guns' and the items' blasts pass through the balloon.
constexpr const char* kHitTag = "bum";
constexpr const char* kFlyCoinTrigger = "flycoin";
constexpr std::size_t kBarChild = 1;

}  // namespace

void FlyflowSin::Describe(lk::TypeBuilder<FlyflowSin>& type) {
  type.Field("MoveSpeed", &FlyflowSin::MoveSpeed)
      .Field("frequency", &FlyflowSin::frequency)
      .Field("magnitude", &FlyflowSin::magnitude)
      .Field("axis", &FlyflowSin::axis)
      .Field("pos", &FlyflowSin::pos)
      .Field("Poend", &FlyflowSin::Poend)
      .Field("animBar", &FlyflowSin::animBar)
      .Field("iseam", &FlyflowSin::iseam)
      .Field("Sum", &FlyflowSin::Sum);
}

void FlyflowSin::Awake() {
  pos = GetTransform().Position();
}

void FlyflowSin::Start() {
  TakeAnimBar();
}

void FlyflowSin::TakeAnimBar() {
  lk::Object& self = GetObject();
  // The bar is the child at index 1, so at least two children are needed; with fewer, animBar
  // stays as it was.
  if (self.ChildCount() > kBarChild)
    animBar = lk::MakeRef(self.Child(kBarChild)->GetComponent<lk::Animator>());
}

void FlyflowSin::OnEnable() {
  SetSprites(true);
  iseam = false;
  // Taken again on each activation, since the spawner moves the balloon while it is hidden.
  pos = GetTransform().Position();
  axis = GetTransform().Up();
}

void FlyflowSin::Update() {
  const lk::Time& time = GetEngine().GetTime();
  lk::Transform& transform = GetTransform();
  // pos advances without the wave: at speed 5 a 0.02 s frame adds 0.1 units. Adding the wave to
  // the transform's own position instead would pile the offsets up frame after frame.
  pos += transform.Right() * (time.deltaTime * MoveSpeed);
  const float wave = std::sin(static_cast<float>(time.time) * frequency) * magnitude;
  transform.SetPosition(pos + axis * wave);
  const lk::Object* end = Poend.Get();
  if (end && transform.Position().x > end->GetTransform().Position().x) GetObject().Hide();
}

void FlyflowSin::OnContactEnter(lk::Object& other) {
  if (iseam || other.Tag() != kHitTag) return;
  SetSprites(false);
  lk::Object* coin = nullptr;
  // Takes the first coin that is not in flight. The score is raised after this search, so the
  // payment depends on finding one.
  for (const lk::Ref<lk::Object>& entry : Sum) {
    if (entry && !entry->ActiveSelf()) {
      coin = entry.Get();
      break;
    }
  }
  if (!coin) return;
  iseam = true;
  if (ManagerScore* score = ManagerScore::Instance) score->scoreTarget += kCoins;
  coin->GetTransform().SetPosition(GetTransform().Position());
  coin->Show();
  // A hit in the same physics step as the first start comes before Start; the bar is taken here then.
  if (!animBar) TakeAnimBar();
  if (lk::Animator* bar = animBar.Get()) bar->SetTrigger(kFlyCoinTrigger);
}

void FlyflowSin::SetSprites(bool enabled) {
  if (auto* own = GetObject().GetComponent<lk::Sprite>()) own->SetEnabled(enabled);
  if (GetObject().ChildCount() == 0) return;
  if (auto* child = GetObject().Child(0)->GetComponent<lk::Sprite>()) child->SetEnabled(enabled);
}

}  // namespace lanekeep
