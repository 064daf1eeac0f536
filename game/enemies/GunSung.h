// An enemy shell: fired by a gun enemy from the shared shell pool, it flies to a shell target on the house,
// explodes there and takes a little off the house bar. It has no contact handling: it cannot be shot down.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class GunSung : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<GunSung>& type);

  // Fill every shell takes off the house bar when it bursts.
  static constexpr float kHouseDamage = 0.02f;

  void Start() override;
  void Update() override;

  // Sends the shell toward `Poend` (world position).
  void SetMove(glm::vec3 Poend);
  // Bursts at `Po` (world): shows a free explosion there (none if all are in use), puts the shell back in
  // its pool and hurts the house.
  void ExPlosion(glm::vec3 Po);

  lk::Ref<lk::Object> TrasGunSung;                  // parent of the shell's explosion pool
  std::vector<lk::Ref<lk::Object>> SumTrasGunSung;  // the explosions, filled at start
  glm::vec3 pointTarget{0.0f, 0.0f, 0.0f};          // where the shell flies (world)
  float speed = 0.0f;                               // flight speed (world units per second)
  bool ismove = false;                              // in flight
};

}  // namespace lanekeep
