#include "game/misc/ContentChecker.h"

#include <limits>

#include "game/arsenal/Shot.h"
#include "game/arsenal/ThrowSimulation.h"
#include "game/audio/MusicManager.h"
#include "game/enemies/ExplosionEmnemy.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/GunSung.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/enemies/Mu.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerHeath.h"
#include "game/level/ManagerScore.h"
#include "game/menus/UIManaer.h"
#include "game/misc/ContentCheckerLevels.h"
#include "game/misc/ContentCheckerMenu.h"
#include "game/pickups/FlyGift.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

// Spawn point names: the lane digit at index 1, the point digit at index 2 (as the spawner reads them).
constexpr std::size_t kLaneChar = 1;
constexpr std::size_t kPointChar = 2;
// The row holder's child that holds the stand-point rows; its child 5 holds the shell targets, so the rows
// of the gun enemies are children 0 to 4 and those of the elite gun enemies 6 to 10.
constexpr std::size_t kRowsChild = 1;
constexpr std::size_t kRowGroups[][2] = {{0, 4}, {6, 10}};
constexpr std::size_t kShellTargetsRow = 5;
// The row holder's child that holds the enemy shells.
constexpr std::size_t kShellPoolChild = 3;
// Tag of the enemies that walk between stand points and fire shells.
constexpr const char* kGunTag = "sung";
// Wave members with this tag are gifts, which take no spawn point.
constexpr const char* kGiftTag = "gift";

// Collects the problem lines of one scene.
class Report {
 public:
  explicit Report(std::string scene) : scene_(std::move(scene)) {}
  void Add(const lk::Object& object, const std::string& field, const std::string& problem) {
    lines_.push_back(scene_ + ": " + object.Path() + ": " + field + ": " + problem);
  }
  void AddRaw(const std::string& line) { lines_.push_back(scene_ + ": " + line); }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::string scene_;
  std::vector<std::string> lines_;
};

// Every component of type C in the scene, inactive objects included, in scene order.
template <class C>
void Collect(lk::Object& object, std::vector<C*>& out) {
  for (C* c : object.GetComponents<C>())
    out.push_back(c);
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

std::size_t Resolved(const std::vector<lk::Ref<lk::Object>>& list) {
  std::size_t count = 0;
  for (const auto& ref : list)
    count += ref ? 1 : 0;
  return count;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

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
  const lk::Object* root = spawner.TrasSumEmnemy.Get();
  if (!root) return;
  const std::size_t points = Resolved(spawner.PointRandom) + Resolved(spawner.Pointed);
  for (std::size_t w = 0; w < root->ChildCount(); ++w) {
    const lk::Object& wave = *root->Child(w);
    std::size_t members = 0;
    for (std::size_t m = 0; m < wave.ChildCount(); ++m)
      members += wave.Child(m)->Tag() == kGiftTag ? 0 : 1;
    if (members <= points) continue;
    report.Add(wave, "children",
               std::to_string(members) + " members that are not gifts, more than the " +
                   std::to_string(points) + " spawn points");
  }
}

// Every member of every wave, in wave order.
std::vector<const lk::Object*> WaveMembers(const ManagerEmnemy& spawner) {
  std::vector<const lk::Object*> members;
  if (const lk::Object* root = spawner.TrasSumEmnemy.Get()) {
    for (std::size_t w = 0; w < root->ChildCount(); ++w) {
      const lk::Object& wave = *root->Child(w);
      for (std::size_t m = 0; m < wave.ChildCount(); ++m)
        members.push_back(wave.Child(m));
    }
  }
  return members;
}

// A gun enemy reaches the row holder through the spawner's anchor; a level without gun enemies may leave
// the anchor out.
bool IsGunEnemy(const lk::Object& member) {
  GoblinControler* enemy = member.GetComponent<GoblinControler>();
  if (!enemy) return false;
  if (member.Tag() == kGunTag) return true;
  enemy->GetIndexEmnemy();
  const int type = enemy->TypeNumber();
  return type >= GoblinControler::kFirstGunType && type <= GoblinControler::kLastEliteGunType;
}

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

// A pool is a parent whose children the script takes at start, added to entries the designer may list.
struct ShotPool {
  const char* parentField;
  lk::Ref<lk::Object> Shot::*parent;
  const char* listField;
  std::vector<lk::Ref<lk::Object>> Shot::*list;
};

constexpr ShotPool kShotPools[] = {
    {"TrasBullet", &Shot::TrasBullet, "Bullet", &Shot::Bullet},
    {"TrasExPlosionCanon", &Shot::TrasExPlosionCanon, "ExPlosionCanon", &Shot::ExPlosionCanon},
    {"TrasExDameCanon", &Shot::TrasExDameCanon, "ExDameCanon", &Shot::ExDameCanon},
    {"TrasIgShot", &Shot::TrasIgShot, "IgShot", &Shot::IgShot},
    {"TransBullet2", &Shot::TransBullet2, "Bullet2", &Shot::Bullet2},
    {"TransExPlosionCanon2", &Shot::TransExPlosionCanon2, "ExPlosionCanon2", &Shot::ExPlosionCanon2},
    {"TransExDameCanon2", &Shot::TransExDameCanon2, "ExDameCanon2", &Shot::ExDameCanon2},
    {"TransIgShot2", &Shot::TransIgShot2, "IgShot2", &Shot::IgShot2},
    {"TransPointSumtGun2", &Shot::TransPointSumtGun2, "PointSumtGun2", &Shot::PointSumtGun2},
    {"TransBullet3", &Shot::TransBullet3, "Bullet3", &Shot::Bullet3},
    {"TransExPlosionCanon3", &Shot::TransExPlosionCanon3, "ExPlosionCanon3", &Shot::ExPlosionCanon3},
    {"TransExDameCanon3", &Shot::TransExDameCanon3, "ExDameCanon3", &Shot::ExDameCanon3},
    {"TransIgShot3", &Shot::TransIgShot3, "IgShot3", &Shot::IgShot3},
    {"TransPointSumtGun3", &Shot::TransPointSumtGun3, "PointSumtGun3", &Shot::PointSumtGun3},
};

void CheckPoolParent(const lk::Object& owner, const char* field, const lk::Object* parent, Report& report) {
  if (parent && parent->ChildCount() == 0)
    report.Add(owner, field, "pool " + parent->Path() + " has no children");
}

void CheckShotPools(const lk::Scene& scene, Report& report) {
  for (Shot* shot : AllOf<Shot>(scene)) {
    for (const ShotPool& pool : kShotPools) {
      const lk::Object* parent = (shot->*pool.parent).Get();
      CheckPoolParent(shot->GetObject(), pool.parentField, parent, report);
      if (!parent && Resolved(shot->*pool.list) == 0) {
        report.Add(shot->GetObject(), pool.parentField,
                   std::string("pool is empty: no parent and no entries in ") + pool.listField);
      }
    }
  }
}

// The death-effect pools of types a level has no enemy of may be left out; a pool that is set must hold
// effects.
void CheckEffectPools(const lk::Scene& scene, Report& report) {
  for (ExplosionEmnemy* effects : AllOf<ExplosionEmnemy>(scene)) {
    const struct {
      const char* field;
      const lk::Ref<lk::Object>& parent;
    } pools[] = {{"TrasExEmnemy1", effects->TrasExEmnemy1},   {"TrasExEmnemy2", effects->TrasExEmnemy2},
                 {"TrasExEmnemy3", effects->TrasExEmnemy3},   {"TrasExEmnemy4", effects->TrasExEmnemy4},
                 {"TrasExEmnemy5", effects->TrasExEmnemy5},   {"TrasExEmnemy6", effects->TrasExEmnemy6},
                 {"TrasExEmnemy7", effects->TrasExEmnemy7},   {"TrasExEmnemy8", effects->TrasExEmnemy8},
                 {"TrasExEmnemy9", effects->TrasExEmnemy9},   {"TrasExEmnemy10", effects->TrasExEmnemy10},
                 {"TrasExEmnemy11", effects->TrasExEmnemy11}, {"TrasExEmnemy12", effects->TrasExEmnemy12},
                 {"TrasExEmnemy13", effects->TrasExEmnemy13}, {"TrasExEmnemy14", effects->TrasExEmnemy14},
                 {"TrasExEmnemy18", effects->TrasExEmnemy18}, {"TrasExPhuThuy", effects->TrasExPhuThuy}};
    for (const auto& pool : pools)
      CheckPoolParent(effects->GetObject(), pool.field, pool.parent.Get(), report);
  }
}

template <class T>
void Require(const lk::Component& owner, const char* field, const lk::Ref<T>& ref, Report& report) {
  if (!ref) report.Add(owner.GetObject(), field, "not set; the level needs it");
}

// The references a level cannot run without and that the scripts do not look up for themselves: the enemy
// root (no waves, no win), the house bar (the house can never fall) and the level canvas (no win or
// game-over panel). Optional references (hints, the boss, effects) are left out on purpose.
void CheckRequiredReferences(const lk::Scene& scene, const ManagerEmnemy& spawner, Report& report) {
  Require(spawner, "TrasSumEmnemy", spawner.TrasSumEmnemy, report);
  for (const ManagerHeath* bars : AllOf<ManagerHeath>(scene))
    Require(*bars, "HouseHeath", bars->HouseHeath, report);
  for (const ManagerScore* score : AllOf<ManagerScore>(scene))
    Require(*score, "animCanvas", score->animCanvas, report);
}

// Dropped coins and hearts are activated from these lists by the drop roll; an empty list makes every roll
// drop nothing. A level's flying numbers need the fly-text pool.
void CheckPickupPools(const lk::Scene& scene, Report& report) {
  for (const ManagerItem* items : AllOf<ManagerItem>(scene)) {
    if (Resolved(items->coinFly) == 0) report.Add(items->GetObject(), "coinFly", "no dropped coins");
    if (Resolved(items->heathFly) == 0) report.Add(items->GetObject(), "heathFly", "no dropped hearts");
  }
  for (const UIManaer* ui : AllOf<UIManaer>(scene)) {
    const lk::Object* pool = ui->flyText.Get();
    if (!pool)
      report.Add(ui->GetObject(), "flyText", "not set; the level shows no flying numbers");
    else if (pool->ChildCount() == 0)
      report.Add(ui->GetObject(), "flyText", "pool " + pool->Path() + " has no children");
  }
}

// Every sound the level's audio manager plays: a source left unset is a sound that silently never plays.
struct SoundSource {
  const char* field;
  lk::Ref<lk::AudioSource> MusicManager::*source;
};

constexpr SoundSource kSoundSources[] = {
    {"background", &MusicManager::background},
    {"shotGun_Shot0", &MusicManager::shotGun_Shot0},
    {"shotGun_Shot1", &MusicManager::shotGun_Shot1},
    {"shotGun_Shot2", &MusicManager::shotGun_Shot2},
    {"shotGun_Shot3", &MusicManager::shotGun_Shot3},
    {"shotGun_Shot4", &MusicManager::shotGun_Shot4},
    {"shotGun_Reload0", &MusicManager::shotGun_Reload0},
    {"shotGun_Reload1", &MusicManager::shotGun_Reload1},
    {"shotGun_Reload2", &MusicManager::shotGun_Reload2},
    {"shotGun_Reload3", &MusicManager::shotGun_Reload3},
    {"shotGun_Reload4", &MusicManager::shotGun_Reload4},
    {"m16_Reload0", &MusicManager::m16_Reload0},
    {"m16_shot0", &MusicManager::m16_shot0},
    {"m16_shot1", &MusicManager::m16_shot1},
    {"m16_shot2", &MusicManager::m16_shot2},
    {"m16_shot3", &MusicManager::m16_shot3},
    {"m16_shot4", &MusicManager::m16_shot4},
    {"uzi_Reload0", &MusicManager::uzi_Reload0},
    {"uzi_shot0", &MusicManager::uzi_shot0},
    {"uzi_shot1", &MusicManager::uzi_shot1},
    {"uzi_shot2", &MusicManager::uzi_shot2},
    {"uzi_shot3", &MusicManager::uzi_shot3},
    {"uzi_shot4", &MusicManager::uzi_shot4},
    {"explosionItem", &MusicManager::explosionItem},
    {"startLevel", &MusicManager::startLevel},
    {"victory", &MusicManager::victory},
    {"gameOver", &MusicManager::gameOver},
    {"button0", &MusicManager::button0},
    {"button1", &MusicManager::button1},
    {"button2", &MusicManager::button2},
    {"buttonUpgrade0", &MusicManager::buttonUpgrade0},
    {"buttonUpgrade1", &MusicManager::buttonUpgrade1},
    {"buttonUpgrade2", &MusicManager::buttonUpgrade2},
    {"buttonUpgrade3", &MusicManager::buttonUpgrade3},
    {"buttonUpgrade4", &MusicManager::buttonUpgrade4},
    {"buttonUpgrade5", &MusicManager::buttonUpgrade5},
    {"buttonUpgrade6", &MusicManager::buttonUpgrade6},
};

void CheckAudioSources(const lk::Scene& scene, Report& report) {
  for (const MusicManager* music : AllOf<MusicManager>(scene)) {
    for (const SoundSource& sound : kSoundSources) {
      const lk::AudioSource* source = (music->*sound.source).Get();
      const std::string field = sound.field;
      if (!source)
        report.Add(music->GetObject(), field, "not set");
      else if (source->clip.empty())
        report.Add(music->GetObject(), field, "its source " + source->GetObject().Path() + " has no clip");
    }
  }
}

// Each item the player throws needs its projectile template and its blast, and the blast must carry the tag
// the targets react to; a wrong tag bursts harmlessly.
void CheckThrower(const lk::Scene& scene, Report& report) {
  struct Kind {
    const char* templateField;
    lk::Ref<lk::Object> ThrowSimulation::*projectile;
    const char* blastField;
    std::vector<lk::Ref<lk::Object>> ThrowSimulation::*blasts;
    const char* tag;
  };
  static const Kind kKinds[] = {
      {"BulletBoom", &ThrowSimulation::BulletBoom, "Explosion", &ThrowSimulation::Explosion, "bumboom"},
      {"BulletFire", &ThrowSimulation::BulletFire, "ExplosionFire", &ThrowSimulation::ExplosionFire,
       "bumfire"},
      {"BulletTulanh", &ThrowSimulation::BulletTulanh, "ExplosionTulanh", &ThrowSimulation::ExplosionTulanh,
       "itemtulanh"},
  };
  for (const ThrowSimulation* thrower : AllOf<ThrowSimulation>(scene)) {
    const lk::Object& owner = thrower->GetObject();
    for (const Kind& kind : kKinds) {
      if (!(thrower->*kind.projectile)) report.Add(owner, kind.templateField, "not set; nothing is thrown");
      const std::vector<lk::Ref<lk::Object>>& blasts = thrower->*kind.blasts;
      const lk::Object* blast = blasts.empty() ? nullptr : blasts.front().Get();
      if (!blast)
        report.Add(owner, kind.blastField, "no blast; the item lands without bursting");
      else if (blast->Tag() != kind.tag)
        report.Add(*blast, "tag",
                   Quoted(blast->Tag()) + ", the " + kind.blastField + " blast needs " + Quoted(kind.tag));
    }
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

// The shotgun's clip display: 6 shells and up to 6 more bought in the shop, one slot each.
void CheckClip(const lk::Scene& scene, Report& report) {
  constexpr std::size_t kClipSlots = 12;
  for (const Shot* shot : AllOf<Shot>(scene)) {
    const lk::Object* clip = shot->TrasIgShot.Get();
    const std::size_t slots = clip ? clip->ChildCount() : shot->IgShot.size();
    if (slots != kClipSlots && slots != 0) {
      report.Add(shot->GetObject(), "TrasIgShot",
                 std::to_string(slots) + " clip slots, need " + std::to_string(kClipSlots));
    }
  }
}

// A shown screen-canvas graphic that takes the pointer but answers nothing counts as UI under every tap, so
// the turret never fires there. Panels that start hidden may block the field on purpose while shown.
void CheckDisplayOnlyUi(const lk::Scene& scene, Report& report) {
  for (const lk::UiGraphic* graphic : AllOf<lk::UiGraphic>(scene)) {
    lk::Object& object = graphic->GetObject();
    if (!graphic->raycastTarget || !object.ActiveInHierarchy() || !graphic->Enabled()) continue;
    const lk::Canvas* canvas = lk::UiLayout::CanvasOf(object);
    // A press or a drag on it must reach something, by the UI's own rule.
    if (!canvas || canvas->InWorld() || lk::UiSystem::PressReceiver(&object) ||
        lk::UiSystem::DragReceiver(&object))
      continue;
    report.Add(object, "raycastTarget",
               "shown at start and takes the pointer but answers nothing; set false");
  }
}

// The parameters the scripts set on each animator they drive, by kind; a missing one is a transition that
// never fires (the game logs it at run time; the checker says it before anyone plays).
using ParamType = lk::AnimatorController::ParameterType;
struct Param {
  const char* name;
  ParamType type;
};

const char* TypeName(ParamType type) {
  switch (type) {
    case ParamType::Trigger:
      return "trigger";
    case ParamType::Bool:
      return "bool";
    case ParamType::Int:
      return "int";
  }
  return "parameter";
}

void CheckParameters(const lk::Object* owner, const lk::Animator* animator, const char* role,
                     std::initializer_list<Param> params, Report& report) {
  if (!owner || !animator) return;
  const lk::AnimatorController* controller = animator->Controller();
  const std::string field = std::string(role) + " Animator.controller";
  if (!controller) {
    report.Add(animator->GetObject(), field, "no usable controller " + Quoted(animator->controller));
    return;
  }
  std::string missing;
  for (const Param& param : params) {
    const int index = controller->FindParameter(param.name);
    const bool right =
        index >= 0 && controller->Parameters()[static_cast<std::size_t>(index)].type == param.type;
    if (!right)
      missing += (missing.empty() ? "" : ", ") + std::string(TypeName(param.type)) + " " + Quoted(param.name);
  }
  if (!missing.empty())
    report.Add(animator->GetObject(), field, Quoted(animator->controller) + " lacks " + missing);
}

void CheckEnemyAnimators(const lk::Object& enemy, Report& report) {
  const GoblinControler* goblin = enemy.GetComponent<GoblinControler>();
  if (!goblin || enemy.ChildCount() <= GoblinControler::kBarChild) return;
  const lk::Object& body = *enemy.Child(GoblinControler::kBodyChild);
  CheckParameters(
      &enemy, body.GetComponent<lk::Animator>(), "body",
      {{"attack", ParamType::Trigger}, {"move", ParamType::Trigger}, {"tulanh", ParamType::Trigger}}, report);
  if (enemy.Tag() == "khien")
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

void CheckAnimators(const lk::Scene& scene, const ManagerEmnemy& spawner, Report& report) {
  for (const lk::Object* member : WaveMembers(spawner))
    CheckEnemyAnimators(*member, report);
  if (const lk::Object* boss = spawner.boss.Get()) CheckEnemyAnimators(*boss, report);
  for (const ManagerScore* score : AllOf<ManagerScore>(scene)) {
    CheckParameters(&score->GetObject(), score->animCanvas.Get(), "level canvas",
                    {{"continue", ParamType::Trigger},
                     {"continueam", ParamType::Trigger},
                     {"rip", ParamType::Trigger},
                     {"ripam", ParamType::Trigger},
                     {"win", ParamType::Trigger},
                     {"gameover", ParamType::Trigger},
                     {"pause", ParamType::Bool},
                     {"complete", ParamType::Int}},
                    report);
  }
  // The turret's guns (its children 1 to 3) and every animator in them: the gun's body and head.
  for (const auto& root : scene.Roots()) {
    if (root->Tag() != "canontype") continue;
    for (std::size_t i = 1; i < root->ChildCount(); ++i) {
      std::vector<lk::Animator*> animators;
      Collect(*root->Child(i), animators);
      for (const lk::Animator* gun : animators) {
        CheckParameters(root.get(), gun, "gun",
                        {{"gun", ParamType::Bool},
                         {"lendan", ParamType::Trigger},
                         {"die", ParamType::Trigger},
                         {"continue", ParamType::Trigger}},
                        report);
      }
    }
  }
}

// A gift reveals the child of the manager's reveal container that its tag names, so the container holds the
// ten reveal objects in the gift tags' order: five unlock icons, then five item pickups.
void CheckRevealContainer(const lk::Scene& scene, Report& report) {
  static constexpr const char* kRevealTags[] = {"unlockboom", "unlockfire", "unlocktulanh", "unlockgun2",
                                                "unlockgun3", "itemboom",   "itemfire",     "itemtulanh",
                                                "itemgun2",   "itemgun3"};
  const lk::Object* manager = nullptr;
  for (const auto& root : scene.Roots()) {
    if (root->Tag() == "manager") manager = root.get();
  }
  if (!manager) {
    const std::vector<FlyGift*> gifts = AllOf<FlyGift>(scene);
    if (!gifts.empty())
      report.Add(gifts.front()->GetObject(), "FlyGift",
                 "no root tagged \"manager\" holds the reveal objects");
    return;
  }
  const auto index = static_cast<std::size_t>(FlyGift::kRevealContainer);
  if (manager->ChildCount() <= index) {
    report.Add(*manager, "children", "no child at index " + std::to_string(index) + ", the reveal objects");
    return;
  }
  const lk::Object& container = *manager->Child(index);
  const std::size_t count = std::size(kRevealTags);
  if (container.ChildCount() != count) {
    report.Add(container, "children",
               std::to_string(container.ChildCount()) + " reveal objects, need " + std::to_string(count));
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const lk::Object& reveal = *container.Child(i);
    if (reveal.Tag() != kRevealTags[i]) {
      report.Add(
          reveal, "tag",
          Quoted(reveal.Tag()) + " at index " + std::to_string(i) + ", expected " + Quoted(kRevealTags[i]));
    }
    if (reveal.ActiveSelf()) report.Add(reveal, "active", "must start inactive; a gift shows it");
  }
}

void CheckLevel(const lk::Scene& scene, Report& report) {
  const std::vector<ManagerEmnemy*> spawners = AllOf<ManagerEmnemy>(scene);
  if (spawners.empty()) return;
  for (const ManagerEmnemy* spawner : spawners) {
    CheckLaneTargets(*spawner, report);
    CheckSpawnNames(*spawner, report);
    CheckWaves(*spawner, report);
    CheckRows(*spawner, report);
    CheckBoss(*spawner, report);
    CheckRequiredReferences(scene, *spawner, report);
    CheckShootingDepth(scene, *spawner, report);
    CheckEnemiesParts(*spawner, report);
    CheckAnimators(scene, *spawner, report);
    for (const std::string& line : CheckLevelContent(scene, *spawner))
      report.AddRaw(line);
  }
  CheckEnemyNames(scene, report);
  CheckShotPools(scene, report);
  CheckEffectPools(scene, report);
  CheckPickupPools(scene, report);
  CheckThrower(scene, report);
  CheckClip(scene, report);
  CheckDisplayOnlyUi(scene, report);
  CheckAudioSources(scene, report);
  CheckRevealContainer(scene, report);
}

}  // namespace

std::vector<std::string> ContentChecker::CheckScene(lk::Engine& engine, const std::string& sceneName) {
  Report report(sceneName);
  lk::SceneManager* scenes = engine.GetSceneManager();
  if (!scenes) {
    report.AddRaw("no scene manager to load it with");
    return report.Take();
  }
  if (!scenes->LoadSceneNow(sceneName)) {
    for (const std::string& line : scenes->LastErrors())
      report.AddRaw(line);
    if (scenes->LastErrors().empty()) report.AddRaw("could not be loaded");
    return report.Take();
  }
  if (lk::Scene* scene = engine.FindScene(sceneName)) {
    CheckLevel(*scene, report);
    for (const std::string& line : CheckMenuContent(*scene))
      report.AddRaw(line);
    engine.UnloadScene(*scene);
    engine.FlushRemovals();
  } else {
    report.AddRaw("loaded, but the engine holds no scene of that name");
  }
  return report.Take();
}

}  // namespace lanekeep
