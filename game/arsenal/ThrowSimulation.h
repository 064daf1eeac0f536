// The thrower of a level scene: every throw of a bomb, fire bottle or freezer makes a fresh copy of the
// item's template, flies it from the throw origin to the point of release along a ballistic arc in a routine
// of its own, removes it on landing and shows the item's blast there (only while that blast is free).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class ThrowSimulation : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<ThrowSimulation>& type);

  // The thrower of the scene; null when the scene has none.
  static ThrowSimulation* Instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Moves Target to `position` (world units) and throws item `index` there: 1 bomb, 2 fire bottle,
  // 3 freezer; any other index throws nothing.
  void Call(glm::vec3 position, int index);

  // The launch from `from` that lands on `aim` at `firingAngle` under `gravity`: the speeds along the line
  // to the aim and across it (world units per second) and the seconds in the air. A flat angle or no
  // gravity never comes down: the duration is then infinite (or not a number for a distance of 0).
  struct Launch {
    float Vx = 0.0f;
    float Vy = 0.0f;
    float flightDuration = 0.0f;
  };
  Launch LaunchTo(glm::vec3 from, glm::vec3 aim) const;

  // The flights of a bomb, a fire bottle and a freezer.
  lk::Routine SimulateProjectile2();
  lk::Routine SimulateProjectile3();
  lk::Routine SimulateProjectile4();

  // The landing marker; every throw moves it to the point of release.
  lk::Ref<lk::Object> Target;
  // Launch angle in degrees.
  float firingAngle = 45.0f;
  // Downward acceleration in world units per second squared.
  float gravity = 9.8f;
  // The throw origin.
  lk::Ref<lk::Object> myTransform;
  // Projectile templates; each throw makes a new copy.
  lk::Ref<lk::Object> BulletBoom;
  lk::Ref<lk::Object> BulletFire;
  lk::Ref<lk::Object> BulletTulanh;
  // Blasts of the bomb, the fire bottle and the freezer; only the first of each is used.
  std::vector<lk::Ref<lk::Object>> Explosion;
  std::vector<lk::Ref<lk::Object>> ExplosionFire;
  std::vector<lk::Ref<lk::Object>> ExplosionTulanh;

 private:
  using BlastList = std::vector<lk::Ref<lk::Object>> ThrowSimulation::*;

  // One flight of a copy of `projectileTemplate` (the field named `templateField`); on landing shows the
  // first blast of `blasts` if it is free, and vibrates when `vibrates` and vibration is switched on.
  lk::Routine SimulateProjectile(lk::Ref<lk::Object> projectileTemplate, const char* templateField,
                                 BlastList blasts, bool vibrates);
  // Shows the blast, vibrates (bomb, when switched on) and plays the explosion sound.
  void Land(glm::vec3 where, const std::vector<lk::Ref<lk::Object>>& blasts, bool vibrates);
};

}  // namespace lanekeep
