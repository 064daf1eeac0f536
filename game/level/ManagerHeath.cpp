/*
 * Keeps the house's health in the bar's fill amount and moves the wave marker along its track.
 * SetHeath works out one wave's share of the track, and MoveMarker follows Xdistamce from then on.
 * Blows change the fill at once, while FullHeath and HeathItem only raise flags that Update works
 * off in small ticks. ManagerScore also sets isfullheath and clears iscallcontinue directly when a
 * revive is paid.
 */
#include "game/level/ManagerHeath.h"

#include <glm/geometric.hpp>

#include "game/arsenal/Shot.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/level/ManagerScore.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/ui/UiImage.h"

namespace lanekeep {

ManagerHeath* ManagerHeath::instance = nullptr;

void ManagerHeath::Describe(lk::TypeBuilder<ManagerHeath>& type) {
  type.Field("HouseHeath", &ManagerHeath::HouseHeath)
      .Field("HeathEmnemy", &ManagerHeath::HeathEmnemy)
      .Field("PointStart", &ManagerHeath::PointStart)
      .Field("PointEmnemy", &ManagerHeath::PointEmnemy)
      .Field("speed", &ManagerHeath::speed)
      .Field("distance", &ManagerHeath::distance)
      .Field("count", &ManagerHeath::count)
      .Field("Xdistamce", &ManagerHeath::Xdistamce)
      .Field("XdistamceStart", &ManagerHeath::XdistamceStart)
      .Field("ismove", &ManagerHeath::ismove)
      .Field("step", &ManagerHeath::step)
      .Field("iscallcontinue", &ManagerHeath::iscallcontinue)
      .Field("timercount", &ManagerHeath::timercount)
      .Field("timerdelay", &ManagerHeath::timerdelay)
      .Field("isfullheath", &ManagerHeath::isfullheath)
      .Field("isHeathItem", &ManagerHeath::isHeathItem)
      .Field("heathCurrent", &ManagerHeath::heathCurrent);
  type.Method("SetHeath", &ManagerHeath::SetHeath)
      .Method("AttackHouseHeath", &ManagerHeath::AttackHouseHeath)
      .Method("FullHeath", &ManagerHeath::FullHeath)
      .Method("HeathItem", &ManagerHeath::HeathItem);
}

void ManagerHeath::Awake() {
  instance = this;
}

void ManagerHeath::OnDestroy() {
  // Clears the pointer only if it is still this one, so a successor that has already run Awake
  // stays registered.
  if (instance == this) instance = nullptr;
}

void ManagerHeath::SetHeath(int indexSpawnEmnemy) {
  if (HeathEmnemy && PointEmnemy) {
    // Measured from the marker, while MoveMarker counts from PointStart, so the marker must stand
    // on the start point now for the shares to add up to the end. With a distance of 300 and 6
    // waves, each share is 50.
    distance = glm::distance(HeathEmnemy->GetTransform().LocalPosition(),
                             PointEmnemy->GetTransform().LocalPosition());
  }
  count = static_cast<float>(indexSpawnEmnemy);
  // A level without waves has no share to give: the marker stays on its start point.
  XdistamceStart = indexSpawnEmnemy > 0 ? distance / count : 0.0f;
  Xdistamce = 0.0f;
}

// Once the win is scheduled the enemies still on the field (a boss that reached the house, a shell in flight)
// no longer hurt it: "Victory!" must not show over a falling house, nor the house fall after the win.
void ManagerHeath::AttackHouseHeath(float index) {
  if (!HouseHeath || !(Fill() > kFloorFill)) return;
  if (ManagerEmnemy::Instance && ManagerEmnemy::Instance->isEndGame) return;
  HouseHeath->SetFillAmount(Fill() - index);
  // A blow of 0.015 at fill 0.03 leaves 0.015 and makes the offer. That is still above the floor,
  // so another blow can land, but iscallcontinue stops a second offer until a paid revive clears
  // it.
  if (Fill() >= kFallenFill || iscallcontinue) return;
  iscallcontinue = true;
  if (Shot::instance) Shot::instance->GunAnimationTrue(3);
  if (ManagerScore::Instance) ManagerScore::Instance->ContinueGame();
}

void ManagerHeath::FullHeath() {
  isfullheath = true;
}

void ManagerHeath::HeathItem() {
  isHeathItem = true;
  // A second pickup during a refill moves this base: one at 0.5 and another at 0.6 end near 0.8,
  // not 0.9.
  heathCurrent = Fill();
}

void ManagerHeath::Update() {
  const float dt = GetEngine().GetTime().deltaTime;
  MoveMarker(dt);
  StepFullRefill(dt);
  StepPickupRefill(dt);
}

void ManagerHeath::MoveMarker(float dt) {
  if (!ismove || !HeathEmnemy || !PointStart || !PointEmnemy) return;
  // The boost changes only the pace; the goal is still set by Xdistamce.
  const bool racing = ManagerEmnemy::Instance && ManagerEmnemy::Instance->isEndGame;
  step = dt * (racing ? speed + kEndGameBoost : speed);
  lk::Transform& marker = HeathEmnemy->GetTransform();
  // Relies on the end lying left of the start: at or past its x the marker stops for good.
  if (marker.LocalPosition().x <= PointEmnemy->GetTransform().LocalPosition().x) return;
  const glm::vec3 start = PointStart->GetTransform().LocalPosition();
  const glm::vec3 goal(start.x - Xdistamce, start.y, start.z);
  marker.SetLocalPosition(lk::MoveTowards(marker.LocalPosition(), goal, step));
}

// Gives at most one tick per call and drops leftover time. At 60 frames per second each 0.0167 s
// frame passes the 0.01 s delay, so the fill rises by 0.01 a frame. Callers must have checked
// HouseHeath.
bool ManagerHeath::RefillTick(float dt) {
  timercount += dt;
  if (timercount <= timerdelay) return false;
  timercount = 0.0f;
  HouseHeath->SetFillAmount(Fill() + kRefillTick);
  return true;
}

void ManagerHeath::StepFullRefill(float dt) {
  if (!HouseHeath || !(Fill() < 1.0f) || !isfullheath) return;
  if (RefillTick(dt) && Fill() >= kRefilledFill) isfullheath = false;
}

void ManagerHeath::StepPickupRefill(float dt) {
  if (!HouseHeath || !(Fill() < 1.0f) || !isHeathItem) return;
  if (!RefillTick(dt)) return;
  // The second test ends a pickup taken high up: from 0.9 the first would wait for 1.1, so it
  // stops at 0.99.
  if (Fill() >= heathCurrent + kPickupRefill || Fill() >= kRefilledFill) isHeathItem = false;
}

float ManagerHeath::Fill() const {
  return HouseHeath ? HouseHeath->FillAmount() : 0.0f;
}

}  // namespace lanekeep
