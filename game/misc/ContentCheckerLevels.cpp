/*
 * Collects the faults of a level scene as text lines, going on after each one, so a single run
 * reports them together. CheckLevelContent starts with CheckMembers, which walks the waves and
 * fills a map from enemy type to one example enemy; CheckDeathEffects reads that map, so it has to
 * come second. The rules tied to a level number run last, and only when the scene's name yields
 * one. CheckRoster, CheckImageNames and CheckCampaignScenes are separate entries that compare a
 * scene or a catalog with prefab files, art names or scene names handed in by the caller.
 */
#include "game/misc/ContentCheckerLevels.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "game/arsenal/ExCanon.h"
#include "game/arsenal/Shot.h"
#include "game/enemies/ExplosionEmnemy.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/IntroLv1.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/FlyCoin.h"
#include "game/items/SetUFO.h"
#include "game/menus/UIStartGame.h"
#include "game/misc/ContentCheckReport.h"
#include "platform/Format.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/physics/ContactArea.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"

namespace lanekeep {
namespace {

// The witch: her vanish puff comes from the witch pool, not from her type's.
constexpr int kWitchType = 8;

using Lines = check::LineList;

using check::AllOf;
using check::Quoted;

// The pool a type's death effect comes from, as the effects manager chooses it.
struct EffectPool {
  // The member's name as a problem line prints it. The pointer beside it leads into the
  // ExplosionEmnemy given to PoolOf, so a pool must not outlive that component.
  const char* field;
  const lk::Ref<lk::Object>* parent;
};
// Types 1 to 13 have a pool each, 14 to 17 share one, and any other number falls through to
// TrasExEmnemy18, even 0 or 19. Callers therefore have to filter the range first.
EffectPool PoolOf(const ExplosionEmnemy& e, int type) {
  // The order matters, since the type is turned into an index: type 5 reads pools[4],
  // TrasExEmnemy5, and type 16 reads pools[13], TrasExEmnemy14.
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

// Shared by wave members and the boss, so both report a bad speed in the same words.
std::string SpeedProblem(float speed) {
  return lk::FormatFloat32(speed) + ", must be above 0 or the enemy never reaches its lane target";
}

// Besides adding lines, this fills `types` with one enemy for each type number found, which
// CheckDeathEffects needs.
void CheckMembers(const ManagerEmnemy& spawner, Lines& lines, std::map<int, const lk::Object*>& types) {
  for (const lk::Object* wave : check::Waves(spawner)) {
    // A fresh set for each wave: the same name may return in another wave, but not within one.
    std::set<std::string> names;
    for (std::size_t m = 0; m < wave->ChildCount(); ++m) {
      const lk::Object& member = *wave->Child(m);
      // insert() reports false when the name is already there, so the first holder of a name
      // passes and each later one gets a line: three equal names give two lines.
      if (!names.insert(member.Name()).second)
        lines.Add(member, "name",
                  "a second member named \"" + member.Name() + "\" in this wave; paths to it are ambiguous");
      if (member.ActiveSelf())
        lines.Add(member, "active", "saved active; the spawner shows a member when its wave comes");
      const auto* enemy = const_cast<lk::Object&>(member).GetComponent<GoblinControler>();
      // A member without a GoblinControler has its name and active flag checked above, but has no
      // speed to test and adds no type.
      if (!enemy) continue;
      // Written as a negated "greater than" so that a NaN speed is caught too; `speed <= 0` would
      // let it pass.
      if (!(enemy->speed > 0.0f)) lines.Add(member, "GoblinControler.speed", SpeedProblem(enemy->speed));
      // emplace keeps the entry already present, so the first enemy of a type in wave order is the
      // one later messages point to.
      if (const int type = GoblinControler::TypeNumberOf(member.Name()); type > 0)
        types.emplace(type, &member);
    }
  }
  // The boss hangs on its own reference, so the wave loop does not rely on reaching it. A level
  // without one passes here; CheckKingLevel decides where it is required.
  if (const lk::Object* boss = spawner.boss.Get()) {
    const auto* enemy = const_cast<lk::Object*>(boss)->GetComponent<GoblinControler>();
    if (enemy && !(enemy->speed > 0.0f))
      lines.Add(*boss, "GoblinControler.speed", SpeedProblem(enemy->speed));
    // Recorded even when the boss has no GoblinControler, unlike a wave member. If a wave already
    // supplied this type, that member stays the example.
    if (const int type = GoblinControler::TypeNumberOf(boss->Name()); type > 0) types.emplace(type, boss);
  }
}

// Checks one effects component, the first found in the scene, against each type in the map.
void CheckDeathEffects(const lk::Scene& scene, const std::map<int, const lk::Object*>& types, Lines& lines) {
  const std::vector<ExplosionEmnemy*> all = AllOf<ExplosionEmnemy>(scene);
  if (all.empty()) {
    // One line stands for all types here. The map is sorted, so it is attached to the enemy with
    // the lowest type number; a scene with no typed enemies needs no effects and gets no line.
    if (!types.empty())
      lines.Add(*types.begin()->second, "type", "no death effects (ExplosionEmnemy) in the level");
    return;
  }
  const ExplosionEmnemy& effects = *all.front();
  for (const auto& [type, enemy] : types) {
    // PoolOf would answer TrasExEmnemy18 for these as well. CheckRoster is where a type above 18
    // is reported.
    if (type > 18) continue;
    const EffectPool pool = PoolOf(effects, type);
    // The loop runs by type and not by pool, so when types 14 and 16 are both used and their
    // shared pool is unset, it is reported twice, once with each enemy's path.
    if (!*pool.parent)  // a pool that is set but empty is reported with the other pools
      lines.Add(
          effects.GetObject(), pool.field,
          "not set; type " + std::to_string(type) + " (" + enemy->Path() + ") has no death effects to show");
    // The witch needs two pools: the one of her type number, tested just above, and this one for
    // vanishing.
    if (type == kWitchType && !effects.TrasExPhuThuy)
      lines.Add(effects.GetObject(), "TrasExPhuThuy",
                "not set; the witch (" + enemy->Path() + ") has no vanish effects to show");
  }
}

// Compares the children of six pools, three for each of two guns, with what PoolNeeded asks for.
// Bullets count as in use for the longest flight, the other two kinds for ExCanon::kShownSeconds;
// the gun's own delay is the interval in each case.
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
      // With a delay of 0.2 s, bullets need ceil(0.85 / 0.2) + 1 = 6, so a pool of 5 is reported
      // and one of 6 passes.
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

// The tutorial: both hints laid out, and as many intro targets, shown and hittable, as hits start the first
// wave. Any other level must hold no intro target: its hits would spawn a wave out of turn.
void CheckTutorial(const lk::Scene& scene, const ManagerEmnemy& spawner, int level, Lines& lines) {
  const std::vector<IntroLv1*> targets = AllOf<IntroLv1>(scene);
  const lk::Object& manager = spawner.GetObject();
  // Outside level 1 the hints and countObj are not looked at; the mere presence of a target is the
  // problem, with one line for each.
  if (level != 1) {
    for (const IntroLv1* target : targets)
      lines.Add(target->GetObject(), "IntroLv1",
                "an intro target on level " + std::to_string(level) +
                    "; only level 1 waits for intro hits, elsewhere they spawn a wave out of turn");
    return;
  }
  if (!spawner.Iglv1Tap)
    lines.Add(manager, "Iglv1Tap", "not set; level 1 shows the tap hint until the third intro-target hit");
  if (!spawner.Iglv1Arrow)
    lines.Add(manager, "Iglv1Arrow",
              "not set; level 1 shows the arrow hint until the first intro-target hit");
  // Equality, not a minimum: with countObj at 3, a scene with 2 targets and a scene with 4 are
  // both reported.
  if (static_cast<int>(targets.size()) != spawner.countObj)
    lines.Add(manager, "countObj",
              std::to_string(spawner.countObj) + " intro-target hits start the first wave, the scene holds " +
                  std::to_string(targets.size()) + " intro targets (IntroLv1)");
  // The two tests are independent, so one target can give two lines.
  for (const IntroLv1* target : targets) {
    const lk::Object& object = target->GetObject();
    if (!object.ActiveSelf())
      lines.Add(object, "active", "saved inactive; the player cannot hit it and the first wave never comes");
    if (!const_cast<lk::Object&>(object).GetComponent<lk::ContactArea>())
      lines.Add(object, "components", "no ContactArea; no shot can hit the intro target");
  }
}

// The gift each demonstration level brings, by the kind the player gets.
struct DemoLevel {
  // `giftTag` is compared with object tags as an exact string; `what` serves only the wording of
  // messages.
  int level;
  const char* giftTag;
  const char* what;
};
// Both IsUnlockGiftTag and CheckDemoWaves read this table, so a new row also makes its tag count
// as an unlock gift on the other demonstration levels. The message in CheckDemoWaves that lists
// levels 1, 3, 6, 7 and 13 is written by hand and has to change along with it.
constexpr DemoLevel kDemoLevels[] = {{1, "giftboom", "the bomb"},
                                     {3, "giftfire", "the fire bottle"},
                                     {6, "giftgun2", "the Uzi"},
                                     {7, "gifttulanh", "the freezer"},
                                     {13, "giftgun3", "the M16"}};

// Accepts the tag of any row, not just the current level's. That is how a gift of the wrong kind
// gets collected and then reported.
bool IsUnlockGiftTag(const std::string& tag) {
  return std::any_of(std::begin(kDemoLevels), std::end(kDemoLevels),
                     [&](const DemoLevel& d) { return tag == d.giftTag; });
}

// The objects under `object` (itself included) tagged as an unlock gift.
void CollectTagged(const lk::Object& object, std::vector<const lk::Object*>& out) {
  // The search goes on below a tagged object, so gifts nested in one another are all collected.
  // The pointers are borrowed from the scene.
  if (IsUnlockGiftTag(object.Tag())) out.push_back(&object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    CollectTagged(*object.Child(i), out);
}

// The levels that drop demonstration waves once the kind is owned have them, each a wave of the level with
// a gift of the level's kind; on other levels nothing drops them, so none may be named.
void CheckDemoWaves(const ManagerEmnemy& spawner, int level, Lines& lines) {
  const lk::Object& manager = spawner.GetObject();
  // Points into the constant table; staying null means the level has no row and must leave
  // SumDemoItem empty.
  const DemoLevel* demo = nullptr;
  for (const DemoLevel& d : kDemoLevels)
    if (d.level == level) demo = &d;
  if (!demo) {
    if (!spawner.SumDemoItem.empty())
      lines.Add(manager, "SumDemoItem",
                "set, but level " + std::to_string(level) +
                    " drops no demonstration waves; only levels 1, 3, 6, 7 and 13 do");
    return;
  }
  // An empty list gets this one line, because the loop below would have nothing to visit and would
  // report nothing.
  if (spawner.SumDemoItem.empty()) {
    lines.Add(manager, "SumDemoItem",
              std::string("empty; level ") + std::to_string(level) + " brings " + demo->what +
                  " in a demonstration wave with a \"" + demo->giftTag + "\" gift");
    return;
  }
  // Fetched before the loop because each wave is compared with it. With a null root, the parent
  // test would turn down every properly placed wave.
  const lk::Object* waves = spawner.TrasSumEmnemy.Get();
  if (!waves) return;  // the missing enemy root is reported with the required references
  for (std::size_t i = 0; i < spawner.SumDemoItem.size(); ++i) {
    // The index goes into the field name so the line points to the exact entry of the list.
    const std::string field = "SumDemoItem[" + std::to_string(i) + "]";
    const lk::Object* wave = spawner.SumDemoItem[i].Get();
    if (!wave) {
      lines.Add(manager, field, "not set");
      continue;
    }
    // Only a direct child counts as a wave; an object deeper under the enemy root is reported, and
    // its gifts are not examined.
    if (wave->Parent() != waves) {
      lines.Add(manager, field, wave->Path() + " is not a wave (a child of the enemy root)");
      continue;
    }
    // The gift's kind is its tag, as the gift reads it to choose what it reveals.
    std::vector<const lk::Object*> tagged;
    CollectTagged(*wave, tagged);
    // One gift of the right kind is enough, but each wrong one still gets a line. On level 3, a
    // wave with "giftfire" and "giftboom" gives one line for the bomb; with "giftboom" alone it
    // gives two, the second for the missing "giftfire".
    bool found = false;
    for (const lk::Object* gift : tagged) {
      if (gift->Tag() == demo->giftTag) {
        found = true;
      } else {
        lines.Add(*gift, "tag",
                  Quoted(gift->Tag()) + " in a demonstration wave of level " + std::to_string(level) +
                      ", which brings " + Quoted(demo->giftTag));
      }
    }
    if (!found)
      lines.Add(manager, field,
                wave->Path() + " holds no " + Quoted(demo->giftTag) + " gift for " + demo->what);
  }
}

// Level 18 is won only when the king dies.
void CheckKingLevel(const ManagerEmnemy& spawner, int level, Lines& lines) {
  // On other levels the boss is optional, so an unset reference is no problem there.
  if (level == 18 && !spawner.boss)
    lines.Add(spawner.GetObject(), "boss", "not set; level 18 is won only when its boss dies");
}

// The last type of the roster; 11 is the king.
constexpr int kLastType = 18;
constexpr int kKingType = 11;

// The enemies a level can show: every enemy wave member, then the boss.
std::vector<const lk::Object*> Enemies(const ManagerEmnemy& spawner) {
  // Borrowed pointers in wave order with the boss last, which decides the enemy CheckRoster names
  // when several share a type.
  std::vector<const lk::Object*> out;
  for (const lk::Object* member : check::WaveMembers(spawner)) {
    if (const_cast<lk::Object*>(member)->GetComponent<GoblinControler>()) out.push_back(member);
  }
  // Added without the GoblinControler test that wave members must pass.
  if (const lk::Object* boss = spawner.boss.Get()) out.push_back(boss);
  return out;
}

}  // namespace

std::vector<std::string> CheckCampaignScenes(const std::vector<std::string>& knownScenes) {
  const std::set<std::string> known(knownScenes.begin(), knownScenes.end());
  // Plain strings instead of the line list used elsewhere, since a missing scene has no object to
  // attach a line to.
  std::vector<std::string> lines;
  if (!known.count("StartGame")) return lines;
  for (int n = 1; n <= kCampaignLevels; ++n) {
    const std::string name = UIStartGame::LevelScene(n);
    if (!known.count(name))
      lines.push_back(name + ": catalog: no scene (scenes/" + name +
                      ".json); the menu's level map opens levels 1 to " + std::to_string(kCampaignLevels));
  }
  return lines;
}

// Each type is judged once, at the first enemy that has it, by looking for its files under
// `assets`. The carriers rule at the end is separate and applies only to scenes named as levels.
std::vector<std::string> CheckRoster(const lk::Scene& scene, const ManagerEmnemy& spawner,
                                     const std::filesystem::path& assets) {
  Lines lines;
  std::set<int> reported;
  for (const lk::Object* enemy : Enemies(spawner)) {
    const int type = GoblinControler::TypeNumberOf(enemy->Name());
    if (type <= 0 || reported.count(type)) continue;  // a name without a type is reported elsewhere
    // Marked before the tests, so a type that fails is not reported again for its other enemies.
    reported.insert(type);
    if (type > kLastType) {
      lines.Add(*enemy, "type",
                "type " + std::to_string(type) + " is not in the roster (1 to " + std::to_string(kLastType) +
                    "): it has no prefab, body controller or death effects");
      // Without this, a type above 18 would also get lines for its missing prefab and controller,
      // which the first line already covers.
      continue;
    }
    // Only the prefab name treats the king apart: type 11 needs prefabs/Boss11.json but
    // anim/Goblin11Body.json, while type 4 needs prefabs/Goblin4.json and anim/Goblin4Body.json.
    const std::string prefab = type == kKingType ? "Boss11" : "Goblin" + std::to_string(type);
    const std::string controller = "Goblin" + std::to_string(type) + "Body";
    // Passing an error code keeps is_regular_file from throwing; a path that cannot be examined
    // gives false and is reported like a missing file.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(assets / "prefabs" / (prefab + ".json"), ignored))
      lines.Add(
          *enemy, "type",
          "type " + std::to_string(type) + " has no prefab (prefabs/" + prefab + ".json) in the roster");
    if (!std::filesystem::is_regular_file(assets / "anim" / (controller + ".json"), ignored))
      lines.Add(*enemy, "type",
                "type " + std::to_string(type) + " has no body controller (anim/" + controller + ".json)");
  }
  // A level needs both carriers, yet lacking one or both gives the same single line.
  if (UIStartGame::LevelNumberOfLevel(scene.Name()) > 0 &&
      (AllOf<SetUFO>(scene).empty() || AllOf<FlyCoin>(scene).empty()))
    lines.Add(spawner.GetObject(), "Carriers",
              "no flying carriers (an item UFO and a coin balloon); every level places the Carriers prefab");
  return lines.Take();
}

std::vector<std::string> CheckImageNames(const lk::Scene& scene, const std::set<std::string>& artNames) {
  Lines lines;
  const auto check = [&](const lk::Object& object, const char* field, const std::string& image) {
    // An empty name refers to no image and is skipped. Each use is reported by itself, so one
    // missing image on five sprites gives five lines.
    if (!image.empty() && !artNames.count(image))
      lines.Add(object, field,
                "\"" + image + "\" is not in the art manifest (art/art.json); nothing would show");
  };
  for (const lk::Sprite* sprite : AllOf<lk::Sprite>(scene))
    check(sprite->GetObject(), "Sprite.image", sprite->image);
  for (const lk::UiImage* image : AllOf<lk::UiImage>(scene))
    check(image->GetObject(), "UiImage.sprite", image->sprite);
  return lines.Take();
}

// There are three outcomes: no value with an empty `error` when the file cannot be opened, no
// value with a message when its shape is wrong, and otherwise a set, which may be empty.
std::optional<std::set<std::string>> ReadArtNames(const std::filesystem::path& manifest, std::string& error) {
  // Cleared first, or text left from an earlier call would make a missing file look like a
  // malformed one.
  error.clear();
  std::ifstream in(manifest);
  if (!in) return std::nullopt;
  // The last argument turns parse exceptions off, so bad syntax yields a discarded value, which
  // the next line tests before looking inside.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
    error = manifest.string() + ": not an art manifest (a JSON object with a \"sprites\" list)";
    return std::nullopt;
  }
  // Entries without a string "name" are passed over without an error, and repeated names merge
  // into one.
  std::set<std::string> names;
  for (const nlohmann::json& entry : json["sprites"])
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
      names.insert(entry["name"].get<std::string>());
  return names;
}

// Rounds up the shots fired while one object is in use, then adds one. With 1.0 s shown and a shot
// each 0.5 s the answer is 3: the shots at 0, 0.5 and 1.0 s can overlap at the moment the third is
// fired.
int PoolNeeded(float interval, float shownSeconds) {
  // Catches zero, negative and NaN intervals before the division, whose infinite or NaN result
  // could not be converted to int. With a need of 1, any pool that has a child then passes.
  if (!(interval > 0.0f)) return 1;
  return static_cast<int>(std::ceil(shownSeconds / interval)) + 1;
}

std::vector<std::string> CheckLevelContent(const lk::Scene& scene, const ManagerEmnemy& spawner) {
  Lines lines;
  // Holds pointers into the scene and lives only for this call, as the link between the next two
  // checks.
  std::map<int, const lk::Object*> types;
  CheckMembers(spawner, lines, types);
  CheckDeathEffects(scene, types, lines);
  CheckGunPools(scene, lines);
  const int level = UIStartGame::LevelNumberOfLevel(scene.Name());
  if (level <= 0) return lines.Take();  // a scene not named as a level follows no level's own rules
  CheckTutorial(scene, spawner, level, lines);
  CheckDemoWaves(spawner, level, lines);
  CheckKingLevel(spawner, level, lines);
  return lines.Take();
}

}  // namespace lanekeep
