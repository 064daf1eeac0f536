// An enemy's hits and deaths: the blast tags it reacts to, the shotgun's and the bomb's falloff, burning and
// freezing, and each way of dying with its rewards and reports.
#include <glm/geometric.hpp>

#include "game/enemies/ExplosionEmnemy.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerScore.h"
#include "game/level/Tags.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiImage.h"

namespace lanekeep {

namespace {

// Seconds from death to deactivation.
constexpr float kDeathToRemoval = 0.5f;

// A damage value of the item stock; 0 when the scene has none.
float ItemValue(float ManagerItem::*value) {
  return ManagerItem::Instance ? ManagerItem::Instance->*value : 0.0f;
}

}  // namespace

void GoblinControler::DieEmnemy() {
  isdie = true;
  if (lk::Object* body = GetObject().Child(kBodyChild)) body->Hide();
  Invoke("SetDisObj", kDeathToRemoval);
}

void GoblinControler::SetDisObj() {
  GetObject().Hide();
}

void GoblinControler::DeathEmnemy() {
  startmove = false;
  DieEmnemy();
}

void GoblinControler::OnContactEnter(lk::Object& other) {
  if (isdie) return;
  const std::string& tag = other.Tag();
  if (tag == tags::kBlastShotgun) {
    HitShotgun(other);
  } else if (tag == tags::kBlastUzi) {
    HitGun(ItemValue(&ManagerItem::dameUzi));
  } else if (tag == tags::kBlastM16) {
    HitGun(ItemValue(&ManagerItem::dameM16));
  } else if (tag == tags::kBlastBoom) {
    HitBoom(other);
  } else if (tag == tags::kBlastFire) {
    HitFire();
  } else if (tag == tags::kBlastTulanh) {
    HitTulanh();
  }
}

// The distance is taken in the plane of the hit centre (z = 0), from wherever the blast is. A raised shield
// blocks the hit entirely, the hat included.
void GoblinControler::HitShotgun(const lk::Object& blast) {
  if (ShieldUp()) return;
  dameindex = ItemValue(&ManagerItem::dameShotgun);
  const glm::vec3 centre = HitCentre();
  dist = glm::distance(blast.GetTransform().Position(), glm::vec3(centre.x, centre.y, 0.0f));
  if (dist < kShotgunFar) {
    Hurt(ShotgunDamageAt(dameindex, dist), damestart);
    if (dameGoblin < 1.0f) {
      ShotgunDeath();
    } else {
      BarTrigger("bar");
    }
  }
  SetMu();
}

void GoblinControler::HitGun(float damage) {
  dameindex = damage;
  Hurt(dameindex, damestart);
  if (dameGoblin < 1.0f) {
    GunDeath();
  } else {
    BarTrigger("bar");
  }
}

// The bar follows the health as for every other hit (scaled by the starting health). Scaled by 100, as first
// planned, it ran ahead of the health of every enemy stronger than 100: the boss's bar emptied at the first
// upgraded bomb with five sixths of its health left.
// Measured like the shotgun's, in the plane the player sees (the hit centre taken at z = 0, where a throw
// lands): with the hit centre at its lane's depth the distance was never below 1.2, so no bomb did full
// damage.
void GoblinControler::HitBoom(const lk::Object& blast) {
  const glm::vec3 centre = HitCentre();
  dist = glm::distance(blast.GetTransform().Position(), glm::vec3(centre.x, centre.y, 0.0f));
  dameindex = ItemValue(&ManagerItem::dameBoom);
  Hurt(dist < kBoomNear ? dameindex : kFarShare * dameindex, damestart);
  if (dameGoblin < 1.0f) {
    BoomDeath();
  } else {
    BarTrigger("bar");
  }
}

// Each fire hit schedules its own stop, and the first stop ends the burning: a second hit does not extend it.
void GoblinControler::HitFire() {
  dameindex = ItemValue(&ManagerItem::dameFire);
  isfire = true;
  if (lk::Object* flames = FireSprite.Get()) flames->Show();
  Invoke("SetIsFireStop", dameindex);
}

void GoblinControler::HitTulanh() {
  dameindex = ItemValue(&ManagerItem::dameTulanh);
  if (lk::Object* water = Water.Get()) water->Hide();
  startmove = false;
  istulanh = true;
  BodyTrigger("tulanh");
  if (lk::Object* snow = SnowPartical.Get()) snow->Show();
  Invoke("SetIsTulanhStop", dameindex);
}

// A dead enemy no longer burns: an enemy shot dead while burning would otherwise die a second time at its
// next tick, paying its coins and reporting completion twice.
void GoblinControler::BurnTick() {
  if (!isfire || isdie) return;
  timecount += GetEngine().GetTime().deltaTime;
  if (timecount <= timedelay) return;
  if (dameGoblin < 0.0f) {
    BurnDeath();
    return;
  }
  timecount = 0.0f;
  Hurt(kBurnDamage, damestart);
  BarTrigger("bar");
}

void GoblinControler::Hurt(float damage, float barScale) {
  dameGoblin -= damage;
  if (lk::UiImage* bar = HouseHeath.Get()) bar->SetFillAmount(bar->FillAmount() - damage / barScale);
}

void GoblinControler::BarTrigger(const char* name) {
  if (lk::Animator* bar = animBar.Get()) bar->SetTrigger(name);
}

void GoblinControler::SetIsFireStop() {
  isfire = false;
  if (lk::Object* flames = FireSprite.Get()) flames->Hide();
}

void GoblinControler::SetIsTulanhStop() {
  BodyTrigger(AtTarget() ? "attack" : "move");
  istulanh = false;
  startmove = true;
  if (lk::Object* snow = SnowPartical.Get()) snow->Hide();
  if (lk::Object* water = Water.Get()) water->Show();
}

void GoblinControler::SetExEmnemy() {
  GetIndexEmnemy();
  if (ExplosionEmnemy* effects = ExplosionEmnemy::Instance) effects->SetEx(TypeNumber(), HitCentre());
}

// Her vanish event could still come after she was shot dead; she reports only once.
void GoblinControler::PhuThuy() {
  if (isdie) return;
  startmove = false;
  ReportComplete();
  DieEmnemy();
}

void GoblinControler::ShotgunDeath() {
  BarTrigger("flycoin");
  AddCoins();
  startmove = false;
  DropPickup();
  SetBossFlag();
  ReportComplete();
  SetExEmnemy();
  DieEmnemy();
}

void GoblinControler::GunDeath() {
  startmove = false;
  DropPickup();
  SetBossFlag();
  AddCoins();
  ReportComplete();
  SetExEmnemy();
  DieEmnemy();
}

void GoblinControler::BoomDeath() {
  startmove = false;
  SetBossFlag();
  AddCoins();
  ReportComplete();
  SetExEmnemy();
  DieEmnemy();
}

void GoblinControler::BurnDeath() {
  isfire = false;
  BarTrigger("flycoin");
  startmove = false;
  AddCoins();
  SetBossFlag();
  ReportComplete();
  SetExEmnemy();
  DieEmnemy();
}

void GoblinControler::AddCoins() {
  if (ManagerScore* score = ManagerScore::Instance) score->scoreTarget += CoinIndex;
}

// The drop roll is asked at the enemy's own position, for the types that drop pickups. What drops (a coin
// or a heart) is the item stock's business; this is the enemy's only call into it.
void GoblinControler::DropPickup() {
  if (TypeNumber() > kLastPickupType) return;
  if (ManagerItem* items = ManagerItem::Instance) items->CoinFlyEmnemy(GetTransform().Position());
}

void GoblinControler::SetBossFlag() {
  if (TypeNumber() != kBossType) return;
  if (ManagerEmnemy* spawner = ManagerEmnemy::Instance) spawner->isdieboss = true;
}

void GoblinControler::ReportComplete() {
  if (ManagerEmnemy* spawner = ManagerEmnemy::Instance) spawner->CompleteAttack(&GetObject());
}

float GoblinControler::ShotgunDamageAt(float dame, float distance) {
  if (distance < kShotgunNear) return dame;
  return distance < kShotgunFar ? kFarShare * dame : 0.0f;
}

}  // namespace lanekeep
