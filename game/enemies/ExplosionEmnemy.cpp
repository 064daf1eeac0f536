/*
 * Shows enemy death effects from pools filled once at start. A table pairs each numbered pool's
 * parent with its list, and the same table drives registration, filling and lookup. SetEx turns a
 * type number into a list through PoolFor, while SetPhuThuy uses its own list outside the table;
 * both then show the first free effect.
 */
#include "game/enemies/ExplosionEmnemy.h"

#include "game/level/Pool.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace lanekeep {

ExplosionEmnemy* ExplosionEmnemy::Instance = nullptr;

namespace {

using E = ExplosionEmnemy;

// Each pool's parent and its list, in the order of the type numbers they serve (1 to 14, then 18).
struct Pool {
  const char* parentName;
  const char* listName;
  lk::Ref<lk::Object> E::*parent;
  std::vector<lk::Ref<lk::Object>> E::*list;
};

// PoolFor computes a row from the type number, so the order matters: a row inserted in the middle
// would shift the effects of the types after it.
constexpr Pool kPools[] = {
    {"TrasExEmnemy1", "ExTrasExEmnemy1", &E::TrasExEmnemy1, &E::ExTrasExEmnemy1},
    {"TrasExEmnemy2", "ExTrasExEmnemy2", &E::TrasExEmnemy2, &E::ExTrasExEmnemy2},
    {"TrasExEmnemy3", "ExTrasExEmnemy3", &E::TrasExEmnemy3, &E::ExTrasExEmnemy3},
    {"TrasExEmnemy4", "ExTrasExEmnemy4", &E::TrasExEmnemy4, &E::ExTrasExEmnemy4},
    {"TrasExEmnemy5", "ExTrasExEmnemy5", &E::TrasExEmnemy5, &E::ExTrasExEmnemy5},
    {"TrasExEmnemy6", "ExTrasExEmnemy6", &E::TrasExEmnemy6, &E::ExTrasExEmnemy6},
    {"TrasExEmnemy7", "ExTrasExEmnemy7", &E::TrasExEmnemy7, &E::ExTrasExEmnemy7},
    {"TrasExEmnemy8", "ExTrasExEmnemy8", &E::TrasExEmnemy8, &E::ExTrasExEmnemy8},
    {"TrasExEmnemy9", "ExTrasExEmnemy9", &E::TrasExEmnemy9, &E::ExTrasExEmnemy9},
    {"TrasExEmnemy10", "ExTrasExEmnemy10", &E::TrasExEmnemy10, &E::ExTrasExEmnemy10},
    {"TrasExEmnemy11", "ExTrasExEmnemy11", &E::TrasExEmnemy11, &E::ExTrasExEmnemy11},
    {"TrasExEmnemy12", "ExTrasExEmnemy12", &E::TrasExEmnemy12, &E::ExTrasExEmnemy12},
    {"TrasExEmnemy13", "ExTrasExEmnemy13", &E::TrasExEmnemy13, &E::ExTrasExEmnemy13},
    {"TrasExEmnemy14", "ExTrasExEmnemy14", &E::TrasExEmnemy14, &E::ExTrasExEmnemy14},
    {"TrasExEmnemy18", "ExTrasExEmnemy18", &E::TrasExEmnemy18, &E::ExTrasExEmnemy18},
};
constexpr int kSharedPoolFirst = 14;  // types 14 to 17 share pool 14
constexpr int kSharedPoolLast = 17;
constexpr int kLastPoolType = 18;
constexpr std::size_t kPool18 = 14;  // index of pool 18 in kPools

// Takes the first free effect of the pool, in list order; a pool all in use shows nothing.
void ShowFirstFree(std::vector<lk::Ref<lk::Object>>& effects, glm::vec3 Po) {
  lk::Object* effect = pool::FirstFree(effects);
  if (!effect) return;
  // Moved before it is shown, so that it does not appear at the place of its previous use.
  effect->GetTransform().SetPosition(Po);
  effect->Show();
}

}  // namespace

void ExplosionEmnemy::Describe(lk::TypeBuilder<ExplosionEmnemy>& type) {
  for (const Pool& pool : kPools)
    type.Field(pool.parentName, pool.parent).Field(pool.listName, pool.list);
  type.Field("TrasExPhuThuy", &E::TrasExPhuThuy).Field("ExTrasExPhuThuy", &E::ExTrasExPhuThuy);
}

void ExplosionEmnemy::Awake() {
  Instance = this;
}

void ExplosionEmnemy::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ExplosionEmnemy::Start() {
  // Replaces whatever the lists held, so the parents' children alone decide the pools.
  for (const Pool& row : kPools)
    this->*row.list = pool::ChildrenOf(this->*row.parent);
  ExTrasExPhuThuy = pool::ChildrenOf(TrasExPhuThuy);
}

std::vector<lk::Ref<lk::Object>>* ExplosionEmnemy::PoolFor(int index) {
  // Type numbers start at 1 and rows at 0: type 13 uses row 12, type 16 falls in the shared range
  // and uses row 13, and type 18 uses row 14. Types 0 and 19 match no case and give null, which
  // SetEx skips.
  if (index >= 1 && index < kSharedPoolFirst) return &(this->*kPools[index - 1].list);
  if (index >= kSharedPoolFirst && index <= kSharedPoolLast)
    return &(this->*kPools[kSharedPoolFirst - 1].list);
  if (index == kLastPoolType) return &(this->*kPools[kPool18].list);
  return nullptr;
}

void ExplosionEmnemy::SetEx(int index, glm::vec3 Po) {
  if (auto* pool = PoolFor(index)) ShowFirstFree(*pool, Po);
}

void ExplosionEmnemy::SetPhuThuy(glm::vec3 Po) {
  ShowFirstFree(ExTrasExPhuThuy, Po);
}

}  // namespace lanekeep
