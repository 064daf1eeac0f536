// The content checker's enemy part: the lanes and spawn points the spawner reads, the waves, the gun enemies'
// stand-point rows and shell pool, the boss, the enemies' names, parts and animators, and the depth of the
// shooting area in front of them.
#include "game/arsenal/Shot.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/GunSung.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/enemies/Mu.h"
#include "game/level/Tags.h"
#include "game/misc/ContentCheckReport.h"
#include "game/misc/ContentChecker.h"
#include "platform/Format.h"
#include "platform/Transform.h"
#include "platform/physics/ContactArea.h"
#include "platform/ui/UiText.h"

namespace lanekeep::check {

constexpr std::size_t kLaneChar = ManagerEmnemy::kSpawnLaneChar;
constexpr std::size_t kPointChar = ManagerEmnemy::kSpawnPointChar;
using G = GoblinControler;
constexpr std::size_t kRowsChild = G::kRowsChild;
constexpr std::size_t kRowGroups[][2] = {{G::kFirstGunRow, G::kFirstGunRow + G::kLanesPerRowGroup - 1},
                                         {G::kFirstEliteRow, G::kFirstEliteRow + G::kLanesPerRowGroup - 1}};
constexpr std::size_t kShellTargetsRow = G::kShellTargetsRow;
constexpr std::size_t kShellPoolChild = G::kShellPoolChild;
constexpr const char* kGunTag = tags::kEnemyGun;

void CheckLaneTargets(const ManagerEmnemy& spawner, Report& report) {
  const std::size_t targets = Resolved(spawner.PointTarget);
  if (targets == ContentChecker::kLanes) return;
  report.Add(spawner.GetObject(), "PointTarget",
             "expected " + std::to_string(ContentChecker::kLanes) + " lane targets, found " +
                 std::to_string(targets));
}

// What is wrong with a spawn point's name; empty when the spawner can read its lane and point from it.
std::string SpawnNameProblem(const std::string& name) {
  if (name.size() <= kPointChar) return "is shorter than 3 characters";
  const char lane = name[kLaneChar];
  if (lane < '1' || lane > '0' + ContentChecker::kLanes)
    return "has no lane digit 1 to 5 as its 2nd character";
  if (!IsDigit(name[kPointChar])) return "has no point digit as its 3rd character";
  return {};
}

void CheckSpawnNames(const ManagerEmnemy& spawner, Report& report) {
  for (std::size_t i = 0; i < spawner.PointRandom.size(); ++i) {
    const lk::Object* point = spawner.PointRandom[i].Get();
    if (!point) continue;
    if (std::string problem = SpawnNameProblem(point->Name()); !problem.empty()) {
      report.Add(spawner.GetObject(), "PointRandom[" + std::to_string(i) + "]",
                 "spawn point " + point->Path() + " named " + Quoted(point->Name()) + " " + problem);
    }
  }
}

// Every wave is placed on distinct spawn points; its gifts take none. The points of the last wave come back
// to the free list before a wave is sent, so the spawner has PointRandom and Pointed together.
void CheckWaves(const ManagerEmnemy& spawner, Report& report) {
  const std::size_t points = Resolved(spawner.PointRandom) + Resolved(spawner.Pointed);
  for (const lk::Object* wave : Waves(spawner)) {
    const std::size_t members = EnemyMembers(*wave);
    if (members <= points) continue;
    report.Add(*wave, "children",
               std::to_string(members) + " members that are not gifts, more than the " +
                   std::to_string(points) + " spawn points");
  }
}

std::vector<const lk::Object*> Waves(const ManagerEmnemy& spawner) {
  std::vector<const lk::Object*> waves;
  if (const lk::Object* root = spawner.TrasSumEmnemy.Get()) {
    for (std::size_t w = 0; w < root->ChildCount(); ++w)
      waves.push_back(root->Child(w));
  }
  return waves;
}

std::vector<const lk::Object*> WaveMembers(const ManagerEmnemy& spawner) {
  std::vector<const lk::Object*> members;
  for (const lk::Object* wave : Waves(spawner)) {
    for (std::size_t m = 0; m < wave->ChildCount(); ++m)
      members.push_back(wave->Child(m));
  }
  return members;
}

std::size_t EnemyMembers(const lk::Object& wave) {
  std::size_t members = 0;
  for (std::size_t m = 0; m < wave.ChildCount(); ++m)
    members += wave.Child(m)->Tag() == tags::kGift ? 0 : 1;
  return members;
}

bool IsGunEnemy(const lk::Object& member) {
  GoblinControler* enemy = member.GetComponent<GoblinControler>();
  if (!enemy) return false;
  if (member.Tag() == kGunTag) return true;
  enemy->GetIndexEmnemy();
  const int type = enemy->TypeNumber();
  return type >= GoblinControler::kFirstGunType && type <= GoblinControler::kLastEliteGunType;
}

// A gun enemy reaches the row holder through the spawner's anchor; a level without gun enemies may leave
// the anchor out.
const lk::Object* FirstGunEnemy(const ManagerEmnemy& spawner) {
  for (const lk::Object* member : WaveMembers(spawner)) {
    if (IsGunEnemy(*member)) return member;
  }
  return nullptr;
}

void CheckStandRows(const lk::Object& rows, Report& report) {
  for (const auto& group : kRowGroups) {
    for (std::size_t r = group[0]; r <= group[1]; ++r) {
      const lk::Object* row = rows.Child(r);
      if (!row) {
        report.Add(rows, "children", "no stand-point row at index " + std::to_string(r));
      } else if (row->ChildCount() < static_cast<std::size_t>(GoblinControler::kStandPointsPerRow)) {
        report.Add(*row, "children",
                   std::to_string(row->ChildCount()) + " stand points, a row needs at least " +
                       std::to_string(GoblinControler::kStandPointsPerRow));
      }
    }
  }
  // A gun enemy without a shell target fires nothing.
  const lk::Object* targets = rows.Child(kShellTargetsRow);
  if (targets && targets->ChildCount() == 0)
    report.Add(*targets, "children", "no shell targets; the gun enemies would never fire");
}

// Every shell must fly: a shell without its flight would stay out once fired and block the shared pool.
void CheckShellPool(const lk::Object& holder, Report& report) {
  const lk::Object* pool = holder.Child(kShellPoolChild);
  if (!pool) {
    report.Add(holder, "children", "no child at index 3, the pool of the enemy shells");
    return;
  }
  if (pool->ChildCount() == 0) {
    report.Add(*pool, "children", "the enemy shell pool has no shells");
    return;
  }
  for (std::size_t i = 0; i < pool->ChildCount(); ++i) {
    const lk::Object& shell = *pool->Child(i);
    if (!shell.GetComponent<GunSung>())
      report.Add(shell, "GunSung", "missing; a shell fired without it would never fly");
  }
}

void CheckRows(const ManagerEmnemy& spawner, Report& report) {
  const lk::Object* anchor = spawner.BanSungObj.Get();
  if (!anchor) {
    if (const lk::Object* gunner = FirstGunEnemy(spawner)) {
      report.Add(spawner.GetObject(), "BanSungObj",
                 "not set; the gun enemy " + gunner->Path() + " needs the row holder");
    }
    return;
  }
  const lk::Object* holder = anchor->Parent();
  if (!holder) return;
  // Without a child at index 1 there is none at index 3 either: the one line says it.
  const lk::Object* rows = holder->Child(kRowsChild);
  if (!rows) {
    report.Add(*holder, "children", "no child at index 1, the holder of the stand-point rows");
    return;
  }
  CheckStandRows(*rows, report);
  CheckShellPool(*holder, report);
}

// The boss enters by itself 40 s in: it must be an enemy that waits inactive, and its death must set the
// boss flag, which only type 11 does.
void CheckBoss(const ManagerEmnemy& spawner, Report& report) {
  lk::Object* boss = spawner.boss.Get();
  if (!boss) return;
  GoblinControler* enemy = boss->GetComponent<GoblinControler>();
  if (!enemy) {
    report.Add(spawner.GetObject(), "boss", boss->Path() + " has no GoblinControler to walk with");
    return;
  }
  if (boss->ActiveSelf()) report.Add(*boss, "active", "the boss must start inactive; it enters 40 s in");
  enemy->GetIndexEmnemy();
  const int type = enemy->TypeNumber();
  if (type > 0 && type != GoblinControler::kBossType) {
    report.Add(*boss, "name",
               Quoted(boss->Name()) + " reads type " + std::to_string(type) + "; the boss is type " +
                   std::to_string(GoblinControler::kBossType) + " (as in \"Goblin11\")");
  }
}

// The spawner reads each enemy's type from its name: "Goblin3", "Goblin12 (1)".
void CheckEnemyNames(const lk::Scene& scene, Report& report) {
  for (GoblinControler* enemy : AllOf<GoblinControler>(scene)) {
    enemy->GetIndexEmnemy();
    if (enemy->TypeNumber() > 0) continue;
    report.Add(enemy->GetObject(), "name",
               Quoted(enemy->GetObject().Name()) +
                   " carries no type number (a number after the first six characters, as in \"Goblin3\")");
  }
}

// A tap goes to the front-most contact area under it, and the enemies' own areas would take the taps meant
// for the shooting area, so the shooting area must be nearer the camera (smaller z) than every lane and every
// enemy of the waves.
void CheckShootingDepth(const lk::Scene& scene, const ManagerEmnemy& spawner, Report& report) {
  float nearest = std::numeric_limits<float>::infinity();
  std::string what;
  const auto consider = [&](const lk::Object& object) {
    const float z = object.GetTransform().Position().z;
    if (z < nearest) {
      nearest = z;
      what = object.Path();
    }
  };
  for (const auto& target : spawner.PointTarget) {
    if (const lk::Object* t = target.Get()) consider(*t);
  }
  for (const lk::Object* member : WaveMembers(spawner))
    consider(*member);
  for (const Shot* shot : AllOf<Shot>(scene)) {
    const float z = shot->GetTransform().Position().z;
    if (z >= nearest) {
      report.Add(shot->GetObject(), "position.z",
                 lk::FormatFloat32(z) + ", must be nearer than " + lk::FormatFloat32(nearest) + " (" + what +
                     "), or taps reach the enemies instead");
    }
  }
}

// An enemy's parts are reached by child index: 0 the body and its animator, 1 the bar with its animator and
// the coin label at its child 1, 3 the hit centre, and for gun enemies 6 the muzzle.
void CheckEnemyParts(const lk::Object& enemy, Report& report) {
  const auto animated = [&](std::size_t index) {
    return enemy.ChildCount() > index && enemy.Child(index)->GetComponent<lk::Animator>();
  };
  using G = GoblinControler;
  const auto at = [](std::size_t index) { return "children[" + std::to_string(index) + "]"; };
  if (!animated(G::kBodyChild)) report.Add(enemy, at(G::kBodyChild), "no body with an animator");
  if (!animated(G::kBarChild)) {
    report.Add(enemy, at(G::kBarChild), "no bar with an animator");
  } else {
    const lk::Object& bar = *enemy.Child(G::kBarChild);
    const lk::Object* label = bar.Child(G::kCoinLabelChild);
    if (!label || !label->GetComponent<lk::UiText>())
      report.Add(bar, at(G::kCoinLabelChild), "no coin label (a text) at the bar's child 1");
  }
  if (enemy.ChildCount() <= G::kHitCentreChild) report.Add(enemy, at(G::kHitCentreChild), "no hit centre");
  if (IsGunEnemy(enemy) && enemy.ChildCount() <= G::kMuzzleChild)
    report.Add(enemy, at(G::kMuzzleChild), "no muzzle to fire from");
}

void CheckEnemiesParts(const ManagerEmnemy& spawner, Report& report) {
  for (const lk::Object* member : WaveMembers(spawner)) {
    if (member->GetComponent<GoblinControler>()) CheckEnemyParts(*member, report);
  }
  if (const lk::Object* boss = spawner.boss.Get(); boss && boss->GetComponent<GoblinControler>())
    CheckEnemyParts(*boss, report);
}

void CheckEnemyAnimators(const lk::Object& enemy, Report& report) {
  const GoblinControler* goblin = enemy.GetComponent<GoblinControler>();
  if (!goblin || enemy.ChildCount() <= GoblinControler::kBarChild) return;
  const lk::Object& body = *enemy.Child(GoblinControler::kBodyChild);
  CheckParameters(
      &enemy, body.GetComponent<lk::Animator>(), "body",
      {{"attack", ParamType::Trigger}, {"move", ParamType::Trigger}, {"tulanh", ParamType::Trigger}}, report);
  if (enemy.Tag() == tags::kEnemyShield)
    CheckParameters(&enemy, body.GetComponent<lk::Animator>(), "body", {{"khien", ParamType::Trigger}},
                    report);
  CheckParameters(&enemy, enemy.Child(GoblinControler::kBarChild)->GetComponent<lk::Animator>(), "bar",
                  {{"bar", ParamType::Trigger}, {"flycoin", ParamType::Trigger}}, report);
  for (std::size_t i = 0; i < enemy.ChildCount(); ++i) {
    const lk::Object& part = *enemy.Child(i);
    if (part.GetComponent<Mu>())
      CheckParameters(&enemy, part.GetComponent<lk::Animator>(), "hat", {{"mu", ParamType::Trigger}}, report);
  }
}

}  // namespace lanekeep::check
