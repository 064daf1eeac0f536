#include "game/arsenal/ThrowSimulation.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "game/audio/MusicManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/services/Vibration.h"

namespace lanekeep {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// The rotation whose forward (z) axis points along `direction` and whose up (y) axis is world up made
// perpendicular to it. A direction of zero length keeps no rotation; a vertical one picks world x as right.
glm::quat LookRotation(const glm::vec3& direction) {
  if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
  right = glm::dot(right, right) < 1e-12f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::normalize(right);
  const glm::vec3 up = glm::cross(forward, right);
  return glm::quat_cast(glm::mat3(right, up, forward));
}

}  // namespace

ThrowSimulation* ThrowSimulation::Instance = nullptr;

void ThrowSimulation::Describe(lk::TypeBuilder<ThrowSimulation>& type) {
  using T = ThrowSimulation;
  type.Field("Target", &T::Target)
      .Field("firingAngle", &T::firingAngle)
      .Field("gravity", &T::gravity)
      .Field("myTransform", &T::myTransform)
      .Field("BulletBoom", &T::BulletBoom)
      .Field("BulletFire", &T::BulletFire)
      .Field("BulletTulanh", &T::BulletTulanh)
      .Field("Explosion", &T::Explosion)
      .Field("ExplosionFire", &T::ExplosionFire)
      .Field("ExplosionTulanh", &T::ExplosionTulanh);
}

// Set at creation as well as at the first start, so that a throw in the very first frame finds the thrower.
void ThrowSimulation::Awake() {
  Instance = this;
}

void ThrowSimulation::Start() {
  Instance = this;
}

void ThrowSimulation::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ThrowSimulation::Call(glm::vec3 position, int index) {
  if (lk::Object* target = Target.Get()) target->GetTransform().SetPosition(position);
  switch (index) {
    case 1:
      StartRoutine(SimulateProjectile2());
      break;
    case 2:
      StartRoutine(SimulateProjectile3());
      break;
    case 3:
      StartRoutine(SimulateProjectile4());
      break;
    default:
      break;
  }
}

lk::Routine ThrowSimulation::SimulateProjectile2() {
  return SimulateProjectile(BulletBoom, "BulletBoom", &ThrowSimulation::Explosion, true);
}

lk::Routine ThrowSimulation::SimulateProjectile3() {
  return SimulateProjectile(BulletFire, "BulletFire", &ThrowSimulation::ExplosionFire, false);
}

lk::Routine ThrowSimulation::SimulateProjectile4() {
  return SimulateProjectile(BulletTulanh, "BulletTulanh", &ThrowSimulation::ExplosionTulanh, false);
}

ThrowSimulation::Launch ThrowSimulation::LaunchTo(glm::vec3 from, glm::vec3 aim) const {
  const float d = glm::distance(from, aim);
  const float projectile_Velocity = d / (std::sin(firingAngle * 2.0f * kRadiansPerDegree) / gravity);
  Launch launch;
  launch.Vx = std::sqrt(projectile_Velocity) * std::cos(firingAngle * kRadiansPerDegree);
  launch.Vy = std::sqrt(projectile_Velocity) * std::sin(firingAngle * kRadiansPerDegree);
  launch.flightDuration = d / launch.Vx;
  return launch;
}

lk::Routine ThrowSimulation::SimulateProjectile(lk::Ref<lk::Object> projectileTemplate,
                                                const char* templateField, BlastList blasts, bool vibrates) {
  lk::Engine& engine = GetEngine();
  const lk::Object* original = projectileTemplate.Get();
  const lk::Object* target = Target.Get();
  if (!original || !target) {
    engine.GetLog().Warning("ThrowSimulation on " + GetObject().Path() + ": field " +
                            (original ? "Target" : templateField) + " is not set; nothing is thrown");
    co_return;
  }

  // A fresh copy, placed at the thrower with no rotation, then moved to the throw origin.
  lk::Object* copy = engine.Instantiate(*original, *GetObject().GetScene());
  lk::Transform& flying = copy->GetTransform();
  flying.SetPosition(GetTransform().Position());
  flying.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy->Show();
  if (const lk::Object* origin = myTransform.Get()) flying.SetPosition(origin->GetTransform().Position());
  const lk::Ref<lk::Object> projectile = lk::MakeRef(copy);

  // The launch that lands on the target: the target's position is read once, so later throws that move
  // it leave this flight alone.
  const glm::vec3 aim = target->GetTransform().Position();
  const auto [Vx, Vy, duration] = LaunchTo(flying.Position(), aim);
  float flightDuration = duration;
  if (std::isinf(flightDuration)) {
    // No gravity or a flat angle never comes down: the item would fly forever and never burst.
    engine.GetLog().Warning("ThrowSimulation on " + GetObject().Path() + ": gravity " +
                            std::to_string(gravity) + " with firingAngle " + std::to_string(firingAngle) +
                            " never lands; the item bursts at the throw origin");
    flightDuration = 0.0f;
  }

  // The arc is flown in the launch axes: forward along the line to the target, up across it.
  const glm::quat launch = LookRotation(aim - flying.Position());
  flying.SetRotation(launch);
  const glm::vec3 across = launch * glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::vec3 along = launch * glm::vec3(0.0f, 0.0f, 1.0f);

  // A distance of 0 makes the duration not a number, so the loop does not run and the item bursts at once.
  glm::vec3 where = flying.Position();
  float elapse_time = 0.0f;
  while (elapse_time < flightDuration) {
    lk::Object* body = projectile.Get();
    if (!body) break;  // removed by someone else: it bursts where it was last seen
    const float dt = engine.GetTime().deltaTime;
    const glm::vec3 step = across * ((Vy - gravity * elapse_time) * dt) + along * (Vx * dt);
    body->GetTransform().SetPosition(body->GetTransform().Position() + step);
    where = body->GetTransform().Position();
    elapse_time += dt;
    co_await lk::NextFrame{};
  }

  if (lk::Object* body = projectile.Get()) {
    where = body->GetTransform().Position();
    body->Remove();
  }
  Land(where, this->*blasts, vibrates);
}

void ThrowSimulation::Land(glm::vec3 where, const std::vector<lk::Ref<lk::Object>>& blasts, bool vibrates) {
  if (blasts.empty()) return;
  lk::Object* blast = blasts.front().Get();
  if (!blast || blast->ActiveSelf()) return;
  blast->GetTransform().SetPosition(where);
  blast->Show();
  MusicManager* music = MusicManager::Instance;
  if (vibrates && music && music->isVibrateSetting) {
    if (auto* vibration = GetEngine().GetService<lk::Vibration>()) vibration->Vibrate();
  }
  if (music) music->ExplosionItem();
}

}  // namespace lanekeep
