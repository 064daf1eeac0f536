// The house bar and the wave-progress marker of a level scene. The house bar's fill is the house's health
// (1 full, 0 destroyed): enemy blows lower it, a fall below 0.02 asks the level controller for a revive
// offer, and a paid revive or a health pickup refills it tick by tick. The marker slides from its start
// point toward its end point by an equal share per wave sent, and races to the end once the win is due.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
class UiImage;
}  // namespace lk

namespace lanekeep {

class ManagerHeath : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<ManagerHeath>& type);

  // The bars of the scene; null when the scene has none.
  static ManagerHeath* instance;

  // Below this fill the house has fallen and a revive is offered.
  static constexpr float kFallenFill = 0.02f;
  // At or below this fill further blows are ignored.
  static constexpr float kFloorFill = 0.01f;
  // A refill stops once the fill reaches this.
  static constexpr float kRefilledFill = 0.99f;
  // Fill added per refill tick.
  static constexpr float kRefillTick = 0.01f;
  // The most a health pickup adds.
  static constexpr float kPickupRefill = 0.2f;
  // Extra marker speed once the win is scheduled (local units per second).
  static constexpr float kEndGameBoost = 20.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Called once by the spawner at level start with the number of waves.
  void SetHeath(int indexSpawnEmnemy);
  // Takes `index` off the house bar (an enemy blow or an exploding shell).
  void AttackHouseHeath(float index);
  // Starts the full refill.
  void FullHeath();
  // Starts the health-pickup refill from the current fill.
  void HeathItem();

  // The house bar; its fill amount is the house's health.
  lk::Ref<lk::UiImage> HouseHeath;
  // The progress marker and its two end points; all three share a parent, the end lies left of the start.
  lk::Ref<lk::Object> HeathEmnemy;
  lk::Ref<lk::Object> PointStart;
  lk::Ref<lk::Object> PointEmnemy;
  // Marker speed (local units per second).
  float speed = 0.0f;
  // Marker-to-end distance at level start (local units).
  float distance = 0.0f;
  // Number of waves.
  float count = 0.0f;
  // How far left of PointStart the marker must be now (local units); raised by the spawner per wave.
  float Xdistamce = 0.0f;
  // The share of one wave (local units).
  float XdistamceStart = 0.0f;
  // The marker runs.
  bool ismove = false;
  // This frame's marker step (local units).
  float step = 0.0f;
  // The revive offer for the current fall has been made.
  bool iscallcontinue = false;
  // Refill timer shared by both refills (s).
  float timercount = 0.0f;
  // Seconds between refill ticks.
  float timerdelay = 0.01f;
  bool isfullheath = false;
  bool isHeathItem = false;
  // The fill when the health pickup arrived.
  float heathCurrent = 0.0f;

 private:
  void MoveMarker(float dt);
  void StepFullRefill(float dt);
  void StepPickupRefill(float dt);
  // Advances the shared refill timer; true when a tick of fill is due.
  bool RefillTick(float dt);
  float Fill() const;
};

}  // namespace lanekeep
