#include "game/misc/ContentCheckerLevels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "game/arsenal/ExCanon.h"
#include "game/arsenal/Shot.h"
#include "game/enemies/ExplosionEmnemy.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/ManagerEmnemy.h"
#include "platform/Format.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace lanekeep {
namespace {

// The witch: her vanish puff comes from the witch pool, not from her type's.
constexpr int kWitchType = 8;

class Lines {
 public:
  void Add(const lk::Object& object, const std::string& field, const std::string& problem) {
    lines_.push_back(object.Path() + ": " + field + ": " + problem);
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

template <class C>
void Collect(const lk::Object& object, std::vector<C*>& out) {
  if (C* c = const_cast<lk::Object&>(object).GetComponent<C>()) out.push_back(c);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Collect(*object.Child(i), out);
}
template <class C>
std::vector<C*> AllOf(const lk::Scene& scene) {
  std::vector<C*> out;
  for (const auto& root : scene.Roots())
    Collect(*root, out);
  return out;
}

// The type number as the enemy reads it from its name: the name up to its first space, one or two digits
// after a six-character prefix; 0 when it carries none (another check reports that).
int TypeFromName(const std::string& name) {
  const std::string head = name.substr(0, name.find(' '));
  if (head.size() != 7 && head.size() != 8) return 0;
  const std::string digits = head.substr(6);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return std::stoi(digits);
}

// The pool a type's death effect comes from, as the effects manager chooses it.
struct EffectPool {
  const char* field;
  const lk::Ref<lk::Object>* parent;
};
EffectPool PoolOf(const ExplosionEmnemy& e, int type) {
  const EffectPool pools[] = {{"TrasExEmnemy1", &e.TrasExEmnemy1},   {"TrasExEmnemy2", &e.TrasExEmnemy2},
                              {"TrasExEmnemy3", &e.TrasExEmnemy3},   {"TrasExEmnemy4", &e.TrasExEmnemy4},
                              {"TrasExEmnemy5", &e.TrasExEmnemy5},   {"TrasExEmnemy6", &e.TrasExEmnemy6},
                              {"TrasExEmnemy7", &e.TrasExEmnemy7},   {"TrasExEmnemy8", &e.TrasExEmnemy8},
                              {"TrasExEmnemy9", &e.TrasExEmnemy9},   {"TrasExEmnemy10", &e.TrasExEmnemy10},
                              {"TrasExEmnemy11", &e.TrasExEmnemy11}, {"TrasExEmnemy12", &e.TrasExEmnemy12},
                              {"TrasExEmnemy13", &e.TrasExEmnemy13}, {"TrasExEmnemy14", &e.TrasExEmnemy14}};
  if (type >= 1 && type <= 13) return pools[type - 1];
  if (type >= 14 && type <= 17) return pools[13];
  return {"TrasExEmnemy18", &e.TrasExEmnemy18};
}

std::string SpeedProblem(float speed) {
  return lk::FormatFloat32(speed) + ", must be above 0 or the enemy never reaches its lane target";
}

void CheckMembers(const ManagerEmnemy& spawner, Lines& lines, std::map<int, const lk::Object*>& types) {
  const lk::Object* root = spawner.TrasSumEmnemy.Get();
  if (!root) return;
  for (std::size_t w = 0; w < root->ChildCount(); ++w) {
    const lk::Object& wave = *root->Child(w);
    std::set<std::string> names;
    for (std::size_t m = 0; m < wave.ChildCount(); ++m) {
      const lk::Object& member = *wave.Child(m);
      if (!names.insert(member.Name()).second)
        lines.Add(member, "name",
                  "a second member named \"" + member.Name() + "\" in this wave; paths to it are ambiguous");
      if (member.ActiveSelf())
        lines.Add(member, "active", "saved active; the spawner shows a member when its wave comes");
      const auto* enemy = const_cast<lk::Object&>(member).GetComponent<GoblinControler>();
      if (!enemy) continue;
      if (!(enemy->speed > 0.0f)) lines.Add(member, "GoblinControler.speed", SpeedProblem(enemy->speed));
      if (const int type = TypeFromName(member.Name()); type > 0) types.emplace(type, &member);
    }
  }
  if (const lk::Object* boss = spawner.boss.Get()) {
    const auto* enemy = const_cast<lk::Object*>(boss)->GetComponent<GoblinControler>();
    if (enemy && !(enemy->speed > 0.0f))
      lines.Add(*boss, "GoblinControler.speed", SpeedProblem(enemy->speed));
    if (const int type = TypeFromName(boss->Name()); type > 0) types.emplace(type, boss);
  }
}

void CheckDeathEffects(const lk::Scene& scene, const std::map<int, const lk::Object*>& types, Lines& lines) {
  const std::vector<ExplosionEmnemy*> all = AllOf<ExplosionEmnemy>(scene);
  if (all.empty()) {
    if (!types.empty())
      lines.Add(*types.begin()->second, "type", "no death effects (ExplosionEmnemy) in the level");
    return;
  }
  const ExplosionEmnemy& effects = *all.front();
  for (const auto& [type, enemy] : types) {
    if (type > 18) continue;
    const EffectPool pool = PoolOf(effects, type);
    if (!*pool.parent)  // a pool that is set but empty is reported with the other pools
      lines.Add(
          effects.GetObject(), pool.field,
          "not set; type " + std::to_string(type) + " (" + enemy->Path() + ") has no death effects to show");
    if (type == kWitchType && !effects.TrasExPhuThuy)
      lines.Add(effects.GetObject(), "TrasExPhuThuy",
                "not set; the witch (" + enemy->Path() + ") has no vanish effects to show");
  }
}

void CheckGunPools(const lk::Scene& scene, Lines& lines) {
  for (const Shot* shot : AllOf<Shot>(scene)) {
    const struct {
      const char* field;
      const lk::Ref<lk::Object>& parent;
      float interval;
      float shown;
    } pools[] = {
        {"TransBullet2", shot->TransBullet2, shot->timerdelaygun2, kLongestBulletFlight},
        {"TransExDameCanon2", shot->TransExDameCanon2, shot->timerdelaygun2, ExCanon::kShownSeconds},
        {"TransExPlosionCanon2", shot->TransExPlosionCanon2, shot->timerdelaygun2, ExCanon::kShownSeconds},
        {"TransBullet3", shot->TransBullet3, shot->timerdelaygun3, kLongestBulletFlight},
        {"TransExDameCanon3", shot->TransExDameCanon3, shot->timerdelaygun3, ExCanon::kShownSeconds},
        {"TransExPlosionCanon3", shot->TransExPlosionCanon3, shot->timerdelaygun3, ExCanon::kShownSeconds},
    };
    for (const auto& pool : pools) {
      if (!pool.parent || pool.parent->ChildCount() == 0) continue;  // an empty pool is reported elsewhere
      const int need = PoolNeeded(pool.interval, pool.shown);
      const int have = static_cast<int>(pool.parent->ChildCount());
      if (have < need)
        lines.Add(shot->GetObject(), pool.field,
                  "pool " + pool.parent->Path() + " holds " + std::to_string(have) +
                      ", a held trigger needs " + std::to_string(need) +
                      " or cartridges are spent with nothing to fire");
    }
  }
}

}  // namespace

int PoolNeeded(float interval, float shownSeconds) {
  if (!(interval > 0.0f)) return 1;
  return static_cast<int>(std::ceil(shownSeconds / interval)) + 1;
}

std::vector<std::string> CheckLevelContent(const lk::Scene& scene, const ManagerEmnemy& spawner) {
  Lines lines;
  std::map<int, const lk::Object*> types;
  CheckMembers(spawner, lines, types);
  CheckDeathEffects(scene, types, lines);
  CheckGunPools(scene, lines);
  return lines.Take();
}

}  // namespace lanekeep
