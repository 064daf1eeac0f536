/*
 * Loads one scene, holds it against what the game's scripts expect and returns the problems as
 * text lines. CheckScene drives it: the scene manager loads the scene, CheckLevel runs the level
 * checks, then roster, carrier, menu and image-name lines are added and the scene is unloaded.
 * CheckLevel runs the checks tied to a spawner once per spawner, then the scene-wide ones, and
 * does nothing without a spawner. The checks share no state but the Report they append to, so a
 * problem found by one does not stop the next. Several walk tables of field names and member
 * pointers.
 */
#include "game/misc/ContentChecker.h"
#include "game/misc/ContentCheckerCarriers.h"

#include "game/misc/ContentCheckReport.h"

#include <algorithm>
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
#include "game/level/Tags.h"
#include "game/menus/UIManaer.h"
#include "game/misc/ContentCheckerLevels.h"
#include "game/misc/ContentCheckerMenu.h"
#include "game/misc/ContentCheckerRanges.h"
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

// The shared report and helpers, and the enemy part of the checks (ContentCheckerEnemies.cpp).
using namespace check;

// A pool is a parent whose children the script takes at start, added to entries the designer may list.
struct ShotPool {
  // The name is kept as text beside the member pointer because a pointer to member cannot tell its
  // own name, and the report line needs it.
  const char* parentField;
  lk::Ref<lk::Object> Shot::*parent;
  const char* listField;
  std::vector<lk::Ref<lk::Object>> Shot::*list;
};

// Each row must pair a parent with the list of the same pool. The compiler cannot catch a mix-up,
// as the parents share one type and the lists another; a wrong pairing would show up only as a
// misleading report.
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

// An unset parent passes without a line, because whether it may be missing differs by pool:
// CheckShotPools accepts it when the list has entries, CheckEffectPools accepts it outright.
void CheckPoolParent(const lk::Object& owner, const char* field, const lk::Object* parent, Report& report) {
  if (parent && parent->ChildCount() == 0)
    report.Add(owner, field, "pool " + parent->Path() + " has no children");
}

// Tests every pool of every Shot. With the parent unset and three resolved list entries a pool
// passes; with the parent unset and none it is reported; with a parent that has no children it is
// reported whatever the list holds.
void CheckShotPools(const lk::Scene& scene, Report& report) {
  for (Shot* shot : AllOf<Shot>(scene)) {
    for (const ShotPool& pool : kShotPools) {
      const lk::Object* parent = (shot->*pool.parent).Get();
      CheckPoolParent(shot->GetObject(), pool.parentField, parent, report);
      // Applies only to an unset parent, since CheckPoolParent has already dealt with a set one.
      // The two cases exclude each other, so a pool gives at most one line per Shot.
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
    // Built anew for each component because the rows refer to that component's own fields, unlike
    // kShotPools, whose member pointers fit any Shot.
    const struct {
      const char* field;
      // A reference into the component, so the table must not outlive this pass of the loop.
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

// Works for a reference to any type, as it tests only whether the reference is set. What the
// object behind it looks like is left to other checks.
template <class T>
void Require(const lk::Component& owner, const char* field, const lk::Ref<T>& ref, Report& report) {
  if (!ref) report.Add(owner.GetObject(), field, "not set; the level needs it");
}

// The references a level cannot run without and that the scripts do not look up for themselves: the enemy
// root (no waves, no win), the house bar (the house can never fall) and the level canvas (no win or
// game-over panel). Optional references (hints, the boss, effects) are left out on purpose.
void CheckRequiredReferences(const lk::Scene& scene, const ManagerEmnemy& spawner, Report& report) {
  Require(spawner, "TrasSumEmnemy", spawner.TrasSumEmnemy, report);
  // Looks at the components that exist; a scene with no ManagerHeath gives no line here. The same
  // goes for ManagerScore below.
  for (const ManagerHeath* bars : AllOf<ManagerHeath>(scene))
    Require(*bars, "HouseHeath", bars->HouseHeath, report);
  for (const ManagerScore* score : AllOf<ManagerScore>(scene))
    Require(*score, "animCanvas", score->animCanvas, report);
}

// Dropped coins and hearts are activated from these lists by the drop roll; an empty list makes every roll
// drop nothing. A level's flying numbers need the fly-text pool.
void CheckPickupPools(const lk::Scene& scene, Report& report) {
  for (const ManagerItem* items : AllOf<ManagerItem>(scene)) {
    // Resolved's count decides, not the size of the list, and the two lists are tested apart, so
    // one component can give two lines.
    if (Resolved(items->coinFly) == 0) report.Add(items->GetObject(), "coinFly", "no dropped coins");
    if (Resolved(items->heathFly) == 0) report.Add(items->GetObject(), "heathFly", "no dropped hearts");
  }
  for (const UIManaer* ui : AllOf<UIManaer>(scene)) {
    // Unlike the death effects, an unset pool is a problem here. Testing for null first also keeps
    // the child count below from being read through a null pointer.
    const lk::Object* pool = ui->flyText.Get();
    if (!pool)
      report.Add(ui->GetObject(), "flyText", "not set; the level shows no flying numbers");
    else if (pool->ChildCount() == 0)
      report.Add(ui->GetObject(), "flyText", "pool " + pool->Path() + " has no children");
  }
}

// Every sound the level's audio manager plays: a source left unset is a sound that silently never plays.
struct SoundSource {
  // Printed as the field of the report line, so it has to be spelled like the member beside it;
  // nothing ties the two together at compile time.
  const char* field;
  lk::Ref<lk::AudioSource> MusicManager::*source;
};

// A sound is checked only if it has a row here, so a source added to MusicManager needs one too.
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
  // A sound needs two things: the reference must be set and the source behind it must name a clip.
  // Both problems are reported on the music manager under the field's name, and the path of a
  // source without a clip goes into the text, since it may be a different object.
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
  // Like ShotPool, but the projectile is a single reference while the blast comes from a list, and
  // the row also carries the tag expected on that blast.
  struct Kind {
    const char* templateField;
    lk::Ref<lk::Object> ThrowSimulation::*projectile;
    const char* blastField;
    std::vector<lk::Ref<lk::Object>> ThrowSimulation::*blasts;
    const char* tag;
  };
  // The tags are read from Shot::kItems instead of being written out, so the check follows the
  // arsenal when a tag changes. The rows must therefore keep the order of kItems: 0 for the
  // BulletBoom pair, 1 for BulletFire, 2 for BulletTulanh.
  static const Kind kKinds[] = {
      {"BulletBoom", &ThrowSimulation::BulletBoom, "Explosion", &ThrowSimulation::Explosion,
       Shot::kItems[0].blastTag},
      {"BulletFire", &ThrowSimulation::BulletFire, "ExplosionFire", &ThrowSimulation::ExplosionFire,
       Shot::kItems[1].blastTag},
      {"BulletTulanh", &ThrowSimulation::BulletTulanh, "ExplosionTulanh", &ThrowSimulation::ExplosionTulanh,
       Shot::kItems[2].blastTag},
  };
  for (const ThrowSimulation* thrower : AllOf<ThrowSimulation>(scene)) {
    const lk::Object& owner = thrower->GetObject();
    for (const Kind& kind : kKinds) {
      // The brackets are needed because ! binds tighter than ->*. There is no early exit after
      // this line: a missing projectile and a bad blast are separate problems and give two lines.
      if (!(thrower->*kind.projectile)) report.Add(owner, kind.templateField, "not set; nothing is thrown");
      const std::vector<lk::Ref<lk::Object>>& blasts = thrower->*kind.blasts;
      // Only the first entry is examined. An empty list is ruled out before front(), which is
      // undefined on an empty vector, and then counts the same as an unset first entry.
      const lk::Object* blast = blasts.empty() ? nullptr : blasts.front().Get();
      // A missing blast is reported on the thrower, whose field is at fault, but a wrong tag on
      // the blast itself, where the tag has to be changed.
      if (!blast)
        report.Add(owner, kind.blastField, "no blast; the item lands without bursting");
      else if (blast->Tag() != kind.tag)
        report.Add(*blast, "tag",
                   Quoted(blast->Tag()) + ", the " + kind.blastField + " blast needs " + Quoted(kind.tag));
    }
  }
}

// The shotgun's clip display: 6 shells and up to 6 more bought in the shop, one slot each.
void CheckClip(const lk::Scene& scene, Report& report) {
  constexpr std::size_t kClipSlots = 12;
  for (const Shot* shot : AllOf<Shot>(scene)) {
    const lk::Object* clip = shot->TrasIgShot.Get();
    // With a parent set its children are counted, otherwise the listed entries are.
    const std::size_t slots = clip ? clip->ChildCount() : shot->IgShot.size();
    // 12 slots pass and 10 give "10 clip slots, need 12". Zero is let through on purpose:
    // CheckShotPools already reports an empty TrasIgShot pool, and a second line would say the
    // same thing.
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
    // All three must hold for the graphic to be in the way at start. The test covers the
    // hierarchy, so a graphic inside a hidden panel is left out even when it is active itself.
    if (!graphic->raycastTarget || !object.ActiveInHierarchy() || !graphic->Enabled()) continue;
    // Graphics without a canvas and those on a world canvas are skipped, since the rule concerns
    // the screen only. One receiver, for a press or for a drag, is enough to pass.
    const lk::Canvas* canvas = lk::UiLayout::CanvasOf(object);
    // A press or a drag on it must reach something, by the UI's own rule.
    if (!canvas || canvas->InWorld() || lk::UiSystem::PressReceiver(&object) ||
        lk::UiSystem::DragReceiver(&object))
      continue;
    report.Add(object, "raycastTarget",
               "shown at start and takes the pointer but answers nothing; set false");
  }
}

void CheckAnimators(const lk::Scene& scene, const ManagerEmnemy& spawner, Report& report) {
  // The members may include gifts and other objects that are no enemies; CheckEnemyAnimators
  // returns at once for a member without a GoblinControler, so no filter is needed here.
  for (const lk::Object* member : WaveMembers(spawner))
    CheckEnemyAnimators(*member, report);
  // The boss hangs on its own reference, not in the list of wave members, so it needs its own
  // call. A level without a boss is fine.
  if (const lk::Object* boss = spawner.boss.Get()) CheckEnemyAnimators(*boss, report);
  for (const ManagerScore* score : AllOf<ManagerScore>(scene)) {
    // Each entry pairs a parameter's name with its type, because the scripts set a trigger, a bool
    // and an int in different ways; the right name with the wrong type is still a mismatch.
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
    // Only root objects are looked at, so the turret must be a root for its guns to be checked.
    if (root->Tag() != tags::kTurret) continue;
    // Starts at 1 to leave out child 0, which is not a gun. The loop runs to the last child rather
    // than stopping at 3, so a further child added to the turret would have its animators held to
    // the same parameters.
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
  // The position is what counts: "unlockboom" belongs at index 0 and "itemgun3" at index 9. An
  // item tag sits five places after its unlock tag, as with "unlocktulanh" at 2 and "itemtulanh"
  // at 7. The item tags are also the ones CheckDrops asks of the item UFO's drops, so a renamed
  // tag has to change in both places.
  static constexpr const char* kRevealTags[] = {"unlockboom", "unlockfire", "unlocktulanh", "unlockgun2",
                                                "unlockgun3", "itemboom",   "itemfire",     "itemtulanh",
                                                "itemgun2",   "itemgun3"};
  // The search does not stop at the first match, so with several roots of that tag the last one is
  // checked.
  const lk::Object* manager = nullptr;
  for (const auto& root : scene.Roots()) {
    if (root->Tag() == tags::kManager) manager = root.get();
  }
  if (!manager) {
    // A missing manager matters only when the scene has gifts to reveal something. There is no
    // manager object to name then, so one line is pinned to the first gift instead of one line for
    // each.
    const std::vector<FlyGift*> gifts = AllOf<FlyGift>(scene);
    if (!gifts.empty())
      report.Add(gifts.front()->GetObject(), "FlyGift",
                 "no root tagged \"manager\" holds the reveal objects");
    return;
  }
  const auto index = static_cast<std::size_t>(FlyGift::kRevealContainer);
  // An index needs one child more than its value: index 2, for example, takes at least three
  // children. Returning here is also what allows Child(index) to be dereferenced below.
  if (manager->ChildCount() <= index) {
    report.Add(*manager, "children", "no child at index " + std::to_string(index) + ", the reveal objects");
    return;
  }
  const lk::Object& container = *manager->Child(index);
  const std::size_t count = std::size(kRevealTags);
  // The count must be exact before the tags are compared, as the loop uses one index for both the
  // children and kRevealTags. It also keeps the report short: with the first object missing, the
  // other nine would all sit one place too early and each would give a line.
  if (container.ChildCount() != count) {
    report.Add(container, "children",
               std::to_string(container.ChildCount()) + " reveal objects, need " + std::to_string(count));
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const lk::Object& reveal = *container.Child(i);
    // Tag and active state are tested independently, so one object can give two lines.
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
  // No spawner means the scene is no level, so none of the rules below apply and nothing is
  // reported.
  if (spawners.empty()) return;
  // The order of the calls sets the order of the report lines. The enemy checks that need a type
  // call GetIndexEmnemy themselves before reading TypeNumber, so they do not rely on an earlier
  // check having done it.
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
    // CheckLevelContent and CheckLevelRanges hand back finished lines, so these go in through
    // AddRaw, without an owner and field.
    for (const std::string& line : CheckLevelContent(scene, *spawner))
      report.AddRaw(line);
    for (const std::string& line : CheckLevelRanges(scene, *spawner))
      report.AddRaw(line);
  }
  // Stands outside the loop because it goes through the GoblinControler components of the whole
  // scene, not just the members of one spawner's waves.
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

// The match is exact and case-sensitive: "startgame" or a name with a folder in front does not
// count, and an empty list gives false.
bool ContentChecker::HoldsTheMenu(const std::vector<std::string>& knownScenes) {
  return std::find(knownScenes.begin(), knownScenes.end(), "StartGame") != knownScenes.end();
}

// Works from the scene names alone, so it needs no engine and can be called without any scene
// loaded.
std::vector<std::string> ContentChecker::CheckCatalog(const std::vector<std::string>& knownScenes) {
  return CheckCampaignScenes(knownScenes);
}

// Each way out returns the lines gathered so far, and each failure to load or find the scene adds
// at least one line. Callers can therefore take an empty result to mean that the checks ran and
// found nothing.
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
    // A load can fail without leaving an error text. Without this line the result would be empty,
    // which reads as a sound scene.
    if (scenes->LastErrors().empty()) report.AddRaw("could not be loaded");
    return report.Take();
  }
  // The scene is looked up by the same name it was loaded under, as LoadSceneNow only tells
  // whether it worked.
  if (lk::Scene* scene = engine.FindScene(sceneName)) {
    CheckLevel(*scene, report);
    // Without an assets folder there is nothing to compare the roster with, so that check is
    // skipped rather than reported. A scene without a spawner gets no roster lines either.
    if (assetsDir) {
      for (const ManagerEmnemy* spawner : check::AllOf<ManagerEmnemy>(*scene))
        for (const std::string& line : CheckRoster(*scene, *spawner, *assetsDir))
          report.AddRaw(line);
    }
    // The carrier and menu checks are called for every scene that loaded, not just levels; the
    // carrier check returns nothing by itself when there is no spawner.
    for (const std::string& line : ContentCheckerCarriers::Check(*scene, sceneName))
      report.AddRaw(line);
    for (const std::string& line : CheckMenuContent(*scene))
      report.AddRaw(line);
    // Skipped when the sprite names are not known. Otherwise it runs on menu scenes and levels
    // alike.
    if (artNames)
      for (const std::string& line : CheckImageNames(*scene, *artNames))
        report.AddRaw(line);
    // The checks work on raw pointers and references into the scene, so anything that reads it
    // must come before this line. The flush has to follow the unload, so that the removals are
    // dealt with before the next scene is checked.
    engine.UnloadScene(*scene);
    engine.FlushRemovals();
  } else {
    // Nothing is unloaded on this path, as there is no scene object to hand to UnloadScene.
    report.AddRaw("loaded, but the engine holds no scene of that name");
  }
  return report.Take();
}

}  // namespace lanekeep
