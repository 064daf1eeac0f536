// The pools of the enemies' death effects: one per type number 1 to 13, one shared by 14 to 17, one for 18,
// and one for the witch's vanish effect. Each pool is a parent whose inactive children are its effects; an
// effect is in use while active and puts itself away (SetDisEm).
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

class ExplosionEmnemy : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<ExplosionEmnemy>& type);

  // The death-effect pools of the scene; null when the scene has none.
  static ExplosionEmnemy* Instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the death effect of type number `index` at `Po` (world). Types 14 to 17 share pool 14; a type
  // without a pool, or a pool whose effects are all in use, shows nothing.
  void SetEx(int index, glm::vec3 Po);
  // Shows the witch's vanish effect at `Po` (world), if one is free.
  void SetPhuThuy(glm::vec3 Po);

  // The list of the pool used by type number `index`; null for a type without a pool.
  std::vector<lk::Ref<lk::Object>>* PoolFor(int index);

  // Pool parents (designer) and their effects (filled at start, in child order).
  lk::Ref<lk::Object> TrasExEmnemy1, TrasExEmnemy2, TrasExEmnemy3, TrasExEmnemy4, TrasExEmnemy5,
      TrasExEmnemy6, TrasExEmnemy7, TrasExEmnemy8, TrasExEmnemy9, TrasExEmnemy10, TrasExEmnemy11,
      TrasExEmnemy12, TrasExEmnemy13, TrasExEmnemy14, TrasExEmnemy18;
  std::vector<lk::Ref<lk::Object>> ExTrasExEmnemy1, ExTrasExEmnemy2, ExTrasExEmnemy3, ExTrasExEmnemy4,
      ExTrasExEmnemy5, ExTrasExEmnemy6, ExTrasExEmnemy7, ExTrasExEmnemy8, ExTrasExEmnemy9, ExTrasExEmnemy10,
      ExTrasExEmnemy11, ExTrasExEmnemy12, ExTrasExEmnemy13, ExTrasExEmnemy14, ExTrasExEmnemy18;
  lk::Ref<lk::Object> TrasExPhuThuy;
  std::vector<lk::Ref<lk::Object>> ExTrasExPhuThuy;
};

}  // namespace lanekeep
