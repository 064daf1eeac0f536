/*
 * Compares the numbers of one level with their bands and collects a line of text for each one that
 * falls outside. CheckLevelRanges passes a single line list through five checks in a fixed order:
 * enemies, wave sizes, places, pool sizes, item speeds. Plain number fields go through InBand,
 * which stays silent for a value in its band. The place and pool checks word their own lines,
 * because their limits depend on the camera's view or have an upper end only. Scene and spawner
 * are read, not changed.
 */
#include "game/misc/ContentCheckerRanges.h"

#include <cmath>
#include <cstdio>

#include "game/arsenal/Bullet.h"
#include "game/arsenal/ThrowSimulation.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/GunSung.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/enemies/SetP.h"
#include "game/items/FlyDrop.h"
#include "game/items/FlyUFO.h"
#include "game/items/FlyflowSin.h"
#include "game/items/ManagerItem.h"
#include "game/level/Tags.h"
#include "game/misc/ContentCheckReport.h"
#include "game/pickups/Coin.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Format.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"

namespace lanekeep {
namespace {

using check::AllOf;
using Lines = check::LineList;

// A value as a designer writes it: up to three decimals (three significant digits below 1), no trailing
// zeros; huge and odd values as the engine prints them.
std::string Number(double value) {
  // The cut-off also keeps the buffer below large enough: under 1e7, sign, digits, point and three
  // decimals take at most 13 characters.
  if (!std::isfinite(value) || std::abs(value) >= 1e7) return lk::FormatFloat32(static_cast<float>(value));
  char text[32];
  // Significant digits keep small values apart: 0.00234 stays 0.00234, where three decimals would
  // show 0.002, the very end of a blow's band.
  std::snprintf(text, sizeof text, std::abs(value) >= 1 ? "%.3f" : "%.3g", value);
  std::string out = text;
  // Zeros are cut only behind a decimal point, so 1000.000 becomes 1000 and 200 is never shortened
  // to 2. Exponent forms are left alone, since 1.5e-10 would lose the last digit of its exponent.
  if (out.find('.') != std::string::npos && out.find('e') == std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  return out == "-0" ? "0" : out;
}

// "5000, outside 20 to 1000, the health of a wave enemy"
void InBand(const lk::Object& object, const std::string& field, double value, Band band, const char* what,
            Lines& lines) {
  // NaN fails both comparisons in Holds, so it is reported like a value that is too high or too
  // low.
  if (band.Holds(value)) return;
  lines.Add(object, field,
            Number(value) + ", outside " + Number(band.low) + " to " + Number(band.high) + ", " + what);
}

// The part of the world the level is laid out for: the scene's camera at the reference width when it keeps
// no width of its own (the window letterboxes the play field to that width).
struct View {
  double left = 0;
  double right = 0;
};

// The first camera found decides. Without one the view is centred on x 0 with a half height of 5,
// which at 16:9 puts the edges at about -8.889 and 8.889.
View ViewOf(const lk::Scene& scene) {
  const std::vector<lk::Camera*> cameras = AllOf<lk::Camera>(scene);
  const lk::Camera* camera = cameras.empty() ? nullptr : cameras.front();
  const double halfHeight = camera ? camera->HalfHeight() : 5.0;
  // The test above 0 turns away zero, negative and NaN ratios, and isfinite turns away infinity;
  // each of these would give a view without usable edges.
  const double aspect = camera && camera->aspect > 0.0f && std::isfinite(camera->aspect)
                            ? camera->aspect
                            : bands::kReferenceAspect;
  const double centre = camera ? camera->GetTransform().Position().x : 0.0;
  return {centre - halfHeight * aspect, centre + halfHeight * aspect};
}

struct EnemyBands {
  Band health, speed, coins, blow;
  const char* who;
};

// An object without a GoblinControler gives no line. The caller picks the bands, so the same code
// serves wave enemies and the boss.
void CheckEnemy(const lk::Object& object, const EnemyBands& b, Lines& lines) {
  GoblinControler* enemy = object.GetComponent<GoblinControler>();
  if (!enemy) return;
  const std::string who = b.who;
  // InBand takes a bare pointer; the joined string is a temporary that lives until the call
  // returns, by which time its text is part of the line.
  InBand(object, "GoblinControler.dameGoblin", enemy->dameGoblin, b.health, ("the health of " + who).c_str(),
         lines);
  // A speed of 0 or below is reported with the waves: the enemy never arrives.
  if (enemy->speed > 0.0f)
    InBand(object, "GoblinControler.speed", enemy->speed, b.speed,
           ("the walking speed of " + who + " in units a second").c_str(), lines);
  InBand(object, "GoblinControler.CoinIndex", enemy->CoinIndex, b.coins, ("the coins of " + who).c_str(),
         lines);
  const lk::Object* body = object.Child(GoblinControler::kBodyChild);
  if (const SetP* strikes = body ? body->GetComponent<SetP>() : nullptr) {
    // Gun enemies fire shells rather than strike, so their blow may be 0.
    const Band blow = check::IsGunEnemy(object) ? bands::kGunBlow : b.blow;
    // Reported on the body, not the enemy, so that the path in the line leads to the object that
    // carries the field.
    InBand(*body, "SetP.dameAttackHouse", strikes->dameAttackHouse, blow,
           ("the house fill one blow of " + who + " takes").c_str(), lines);
  }
}

// A health of 3000 passes for the boss (300 to 5000) but is reported for a wave enemy (20 to
// 1000).
void CheckEnemies(const ManagerEmnemy& spawner, Lines& lines) {
  constexpr EnemyBands kWave{bands::kHealth, bands::kSpeed, bands::kCoins, bands::kBlow, "a wave enemy"};
  constexpr EnemyBands kBoss{bands::kBossHealth, bands::kBossSpeed, bands::kBossCoins, bands::kBossBlow,
                             "the boss"};
  for (const lk::Object* member : check::WaveMembers(spawner))
    CheckEnemy(*member, kWave, lines);
  if (const lk::Object* boss = spawner.boss.Get()) CheckEnemy(*boss, kBoss, lines);
}

// A wave without enemies counts 0, below the band's 1, and so is reported as well.
void CheckWaveSizes(const ManagerEmnemy& spawner, Lines& lines) {
  for (const lk::Object* wave : check::Waves(spawner))
    InBand(*wave, "children", static_cast<double>(check::EnemyMembers(*wave)), bands::kWaveSize,
           "the enemies of a wave (gifts not counted)", lines);
}

// Spawn points stand beyond the right edge, so that an enemy walks into view rather than appearing in it,
// and at the height of their lane's target, so that it walks straight along its lane. Lane targets stand
// in front of the house, lane 1 at the top and each lower lane below the one before.
void CheckPlaces(const lk::Scene& scene, const ManagerEmnemy& spawner, Lines& lines) {
  const View view = ViewOf(scene);
  const lk::Object& manager = spawner.GetObject();
  // Both bands move with the view: with edges at -8.889 and 8.889, spawn points belong at x 9.389
  // to 14.889 and lane targets at -5.889 to -2.889.
  const Band spawnX{view.right + bands::kSpawnBeyondEdge.low, view.right + bands::kSpawnBeyondEdge.high};
  const Band targetX{view.left + bands::kTargetFromLeftEdge.low, view.left + bands::kTargetFromLeftEdge.high};
  const auto checkPoints = [&](const std::vector<lk::Ref<lk::Object>>& points, const char* list) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const lk::Object* point = points[i].Get();
      // Empty entries are skipped but still counted by i, so the index in a line is the real place
      // in the list.
      if (!point) continue;
      const glm::vec3 at = point->GetTransform().Position();
      const std::string field = std::string(list) + "[" + std::to_string(i) + "]";
      if (!spawnX.Holds(at.x))
        lines.Add(manager, field,
                  "spawn point " + point->Path() + " at x " + Number(at.x) + ", outside " +
                      Number(spawnX.low) + " to " + Number(spawnX.high) +
                      " (0.5 to 6 units beyond the view's right edge, " + Number(view.right) + ")");
      const std::string& name = point->Name();
      if (name.size() <= ManagerEmnemy::kSpawnLaneChar) continue;
      // The lane is a digit in the point's name, counted from 1: '3' gives lane 3 and
      // PointTarget[2]. Any other character lands outside 1 to kLanes, and the size test keeps a
      // short target list from being read past its end.
      const int lane = name[ManagerEmnemy::kSpawnLaneChar] - '0';
      if (lane < 1 || lane > ManagerEmnemy::kLanes ||
          static_cast<std::size_t>(lane) > spawner.PointTarget.size())
        continue;  // a name without a lane digit is reported with the spawn names
      const lk::Object* target = spawner.PointTarget[static_cast<std::size_t>(lane - 1)].Get();
      if (!target) continue;
      const double targetY = target->GetTransform().Position().y;
      if (std::abs(at.y - targetY) > bands::kLaneHeightSlack)
        lines.Add(manager, field,
                  "spawn point " + point->Path() + " of lane " + std::to_string(lane) + " at y " +
                      Number(at.y) + ", more than " + Number(bands::kLaneHeightSlack) +
                      " from its lane target's " + Number(targetY) +
                      "; the enemy would walk across the lanes");
    }
  };
  checkPoints(spawner.PointRandom, "PointRandom");
  checkPoints(spawner.Pointed, "Pointed");
  // Lane targets of the wrong number are reported as such; their places mean nothing then.
  const bool fiveLanes = check::Resolved(spawner.PointTarget) == ManagerEmnemy::kLanes &&
                         spawner.PointTarget.size() == ManagerEmnemy::kLanes;
  const lk::Object* above = nullptr;
  for (std::size_t i = 0; fiveLanes && i < spawner.PointTarget.size(); ++i) {
    const lk::Object* target = spawner.PointTarget[i].Get();
    if (!target) continue;
    const glm::vec3 at = target->GetTransform().Position();
    const std::string field = "PointTarget[" + std::to_string(i) + "]";
    if (!targetX.Holds(at.x))
      lines.Add(manager, field,
                "lane target " + target->Path() + " at x " + Number(at.x) + ", outside " +
                    Number(targetX.low) + " to " + Number(targetX.high) +
                    " (in front of the house, 3 to 6 units from the view's left edge, " + Number(view.left) +
                    ")");
    // Written as "not below" so that two lanes at the same height are reported too.
    if (above && !(at.y < above->GetTransform().Position().y))
      lines.Add(manager, field,
                "lane target " + target->Path() + " at y " + Number(at.y) + ", not below the lane above's " +
                    Number(above->GetTransform().Position().y) + "; lane 1 is the top lane");
    // Moves on even after a reported target, so each lane is compared with its direct neighbour:
    // heights 2, 3, 1 give one line, for the second lane.
    above = target;
  }
  // The boss shares the spawn points' x band; its height is not compared with any lane.
  if (const lk::Object* boss = spawner.boss.Get()) {
    const float x = boss->GetTransform().Position().x;
    if (!spawnX.Holds(x))
      lines.Add(*boss, "position.x",
                Number(x) + ", outside " + Number(spawnX.low) + " to " + Number(spawnX.high) +
                    "; the boss enters from beyond the view's right edge (" + Number(view.right) + ")");
  }
}

void CheckPoolSizes(const lk::Scene& scene, Lines& lines) {
  // The limit itself is allowed: 200 entries pass, 201 are reported.
  const auto tooMany = [](std::size_t count) { return static_cast<double>(count) > bands::kMostPoolEntries; };
  const std::string most = Number(bands::kMostPoolEntries);
  // A work list instead of recursion, so a deep hierarchy cannot exhaust the call stack. The
  // pointers are borrowed from the scene, which must not change during the walk.
  std::vector<const lk::Object*> work;
  for (const auto& root : scene.Roots())
    work.push_back(root.get());
  while (!work.empty()) {
    const lk::Object* object = work.back();
    work.pop_back();
    // Counts direct children only; a large subtree passes as long as no single object in it holds
    // more than the limit.
    if (tooMany(object->ChildCount()))
      lines.Add(*object, "children",
                std::to_string(object->ChildCount()) + " entries, more than the " + most +
                    " any pool of a level needs; every one is built with the scene");
    for (std::size_t i = 0; i < object->ChildCount(); ++i)
      work.push_back(object->Child(i));
  }
  for (const ManagerItem* items : AllOf<ManagerItem>(scene)) {
    // The pairs hold pointers to the two lists, so neither is copied. Their size includes empty
    // entries.
    for (const auto& [field, list] :
         {std::pair{"coinFly", &items->coinFly}, std::pair{"heathFly", &items->heathFly}})
      if (tooMany(list->size()))
        lines.Add(
            items->GetObject(), field,
            std::to_string(list->size()) + " entries, more than the " + most + " any pool of a level needs");
  }
}

// The member pointer selects both the component type to look for and the field to read. The field
// name is separate text that nothing ties to that pointer, so change the two together.
template <class C, class V>
void CheckSpeeds(const lk::Scene& scene, const char* field, V C::*value, Band band, const char* what,
                 Lines& lines) {
  for (const C* component : AllOf<C>(scene))
    InBand(component->GetObject(), field, component->*value, band, what, lines);
}

void CheckItemSpeeds(const lk::Scene& scene, Lines& lines) {
  CheckSpeeds(scene, "Bullet.speed", &Bullet::speed, bands::kBulletSpeed, "the speed of a gun's bullet",
              lines);
  CheckSpeeds(scene, "GunSung.speed", &GunSung::speed, bands::kShellSpeed, "the speed of an enemy shell",
              lines);
  CheckSpeeds(scene, "Coin.speed", &Coin::speed, bands::kPickupSpeed, "the speed of a flying coin", lines);
  CheckSpeeds(scene, "FlyDrop.speed", &FlyDrop::speed, bands::kPickupSpeed, "the speed of a dropped item",
              lines);
  CheckSpeeds(scene, "FlyDrop.delay", &FlyDrop::delay, bands::kDropDelay,
              "the seconds a dropped item waits before it flies", lines);
  // The band starts at 6 so that an icon still moves at 1 while it presents itself.
  CheckSpeeds(scene, "UnlockIcon.speed", &UnlockIcon::speed, bands::kIconSpeed,
              "the speed of an unlock icon (it presents itself 5 slower)", lines);
  CheckSpeeds(scene, "FlyUFO.speed", &FlyUFO::speed, bands::kCarrierSpeed, "the speed of the item UFO",
              lines);
  CheckSpeeds(scene, "FlyflowSin.MoveSpeed", &FlyflowSin::MoveSpeed, bands::kCarrierSpeed,
              "the speed of the balloon", lines);
  // Both sway bands start at 0: a balloon that does not sway passes, a negative value does not.
  CheckSpeeds(scene, "FlyflowSin.magnitude", &FlyflowSin::magnitude, bands::kSwayMagnitude,
              "the balloon's sway in units", lines);
  CheckSpeeds(scene, "FlyflowSin.frequency", &FlyflowSin::frequency, bands::kSwayFrequency,
              "the balloon's sway frequency", lines);
  CheckSpeeds(scene, "ThrowSimulation.firingAngle", &ThrowSimulation::firingAngle, bands::kThrowAngle,
              "the throw's angle in degrees", lines);
  CheckSpeeds(scene, "ThrowSimulation.gravity", &ThrowSimulation::gravity, bands::kThrowGravity,
              "the throw's gravity", lines);
}

}  // namespace

// The pool and speed checks cover the whole scene, not just this spawner, so a second call for
// another spawner of the same scene would repeat their lines.
std::vector<std::string> CheckLevelRanges(const lk::Scene& scene, const ManagerEmnemy& spawner) {
  Lines lines;
  CheckEnemies(spawner, lines);
  CheckWaveSizes(spawner, lines);
  CheckPlaces(scene, spawner, lines);
  CheckPoolSizes(scene, lines);
  CheckItemSpeeds(scene, lines);
  return lines.Take();
}

}  // namespace lanekeep
