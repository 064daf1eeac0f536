// The content checker on small level scenes: a sound level and a menu give no line, and each broken layout
// gives exactly the one line that names its scene, object, field and problem.
#include "game/misc/ContentChecker.h"

#include "game/ContentCheckerFixture.h"

namespace lanekeep::test {
namespace {

// Comparing the whole returned vector with an empty one makes any stray line fail the test, and
// the failure prints that line. The menu goes through the same checker object as the level, so one
// instance must serve several scenes in a row.
TEST_F(ContentCheckerTest, SoundLevelAndMenuGiveNoLineAndAreUnloaded) {
  ContentChecker checker;
  EXPECT_EQ(checker.CheckScene(engine, "level3"), std::vector<std::string>{});
  // The menu has a weapon controller without pools and an enemy without a type number: a scene without a
  // spawner only has to load.
  EXPECT_EQ(checker.CheckScene(engine, "menu"), std::vector<std::string>{});
  // Both lookups must come after both checks: a null result shows that CheckScene leaves no scene
  // loaded behind it, whether the scene has a spawner or not.
  EXPECT_EQ(engine.FindScene("level3"), nullptr);
  EXPECT_EQ(engine.FindScene("menu"), nullptr);
}

// The row holder is only needed by gun enemies, and a boss of type 11 waiting inactive is sound.
TEST_F(ContentCheckerTest, LevelWithoutGunEnemiesNeedsNoRowHolderAndItsBossIsSound) {
  // CheckEdited hands the level's JSON to the lambda to change and returns the lines the checker
  // gives for the result. The three edits belong together: the second makes the first harmless,
  // and the third adds the boss.
  const std::vector<std::string> lines = CheckEdited([](Json& s) {
    Spawner(s).erase("BanSungObj");
    // Replacing all of Wave2 removes the gun enemy "Goblin12 (1)". With that enemy still there,
    // the missing BanSungObj above would give a line, as the case "a gun enemy without the row
    // holder" shows. The new name also shows that a copy suffix such as " (1)" does not spoil the
    // type number, here 2.
    Child(Root(s, "Enemies"), "Wave2")["children"] = Json::array({Enemy("Goblin2 (1)")});
    // The last argument is the boss's active flag, and false is the sound value. "Goblin11" reads
    // as type 11 because the number starts after the six letters of "Goblin".
    AddBoss(s, "Goblin11", false);
  });
  EXPECT_EQ(lines, std::vector<std::string>{});
}

// A scene that cannot be loaded comes back as an ordinary line, so a caller can go through a list
// of scenes without handling this case separately. The name stands twice: once as the prefix of
// the line and once inside the loading message.
TEST_F(ContentCheckerTest, UnknownSceneIsOneLine) {
  EXPECT_EQ(ContentChecker().CheckScene(engine, "level99"),
            std::vector<std::string>{"level99: scene \"level99\" not loaded: it is not a known scene"});
}

// Only the parts that matter are matched here, not the whole text: the scene prefix, the object
// with its field, and the refused path. The wording between them may change without breaking this
// test.
TEST_F(ContentCheckerTest, DataTheLoaderRefusesIsItsLineAfterTheSceneName) {
  // Index 4 is the last of the five lane targets. The entry is replaced, not removed, so the count
  // stays at 5 and the bad path is the only thing wrong.
  const std::vector<std::string> lines =
      CheckEdited([](Json& s) { Spawner(s)["PointTarget"][4] = "/Lanes/T9"; });
  // This has to be an ASSERT: the checks below read lines[0], which is undefined behaviour on an
  // empty vector. On failure all the lines are printed.
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  // rfind with start position 0 can only match at the very beginning, so this is a "starts with"
  // test: it gives 0 for the prefix and npos otherwise.
  EXPECT_EQ(lines[0].rfind("level3: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(": /Manager: ManagerEmnemy.PointTarget"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"/Lanes/T9\""), std::string::npos) << lines[0];
}

using BrokenLayout = BrokenEdit;

// The empty subclass gives these cases a suite name of their own. GoogleTest ties TEST_P and
// INSTANTIATE_TEST_SUITE_P together by that name, so the Layouts table runs only the test written
// for this class.
class BrokenLayoutTest : public BrokenEditTest {};

// Runs once for each entry of the Layouts table below, with that entry as the test parameter.
TEST_P(BrokenLayoutTest, GivesExactlyItsLine) {
  ExpectItsLine();
}

// The counterpart of the table entries that call these helpers. Since the complete additions give
// no line, the one line seen after a helper plus one break must come from the break. If this test
// fails, look here before looking at those entries.
TEST_F(ContentCheckerTest, CompleteAudioPickupPoolsAndRevealContainerGiveNoLine) {
  EXPECT_EQ(CheckEdited([](Json& s) {
              AddThrower(s);
              AddAudio(s);
              AddPickupPools(s);
              AddRevealContainer(s);
            }),
            std::vector<std::string>{});
}

// Each entry holds a description, an edit of the scene's JSON and the full line expected from it.
// An edit must break one rule only, because a second line would fail the case too. The spawn point
// entries show how a name is read: "P3" is too short, "P62" and "P02" have a 2nd character outside
// 1 to 5, and "P3x" has a good lane 3 but no digit in 3rd place. A new entry needs its own edit
// and the exact text, path included.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BrokenLayoutTest,
    ::testing::Values(
        BrokenLayout{"four lane targets", [](Json& s) { Spawner(s)["PointTarget"].erase(4); },
                     "level3: /Manager: PointTarget: expected 5 lane targets, found 4"},
        BrokenLayout{"six lane targets", [](Json& s) { Spawner(s)["PointTarget"].push_back("/Lanes/P11"); },
                     "level3: /Manager: PointTarget: expected 5 lane targets, found 6"},
        BrokenLayout{"a spawn point name too short", [](Json& s) { RenameSpawnPoint(s, "P3"); },
                     "level3: /Manager: PointRandom[2]: spawn point /Lanes/P3 named \"P3\" is shorter than 3 "
                     "characters"},
        BrokenLayout{
            "a spawn point on lane 6", [](Json& s) { RenameSpawnPoint(s, "P62"); },
            "level3: /Manager: PointRandom[2]: spawn point /Lanes/P62 named \"P62\" has no lane digit 1 "
            "to 5 as its 2nd character"},
        BrokenLayout{
            "a spawn point on lane 0", [](Json& s) { RenameSpawnPoint(s, "P02"); },
            "level3: /Manager: PointRandom[2]: spawn point /Lanes/P02 named \"P02\" has no lane digit 1 "
            "to 5 as its 2nd character"},
        BrokenLayout{
            "a spawn point without a point digit", [](Json& s) { RenameSpawnPoint(s, "P3x"); },
            "level3: /Manager: PointRandom[2]: spawn point /Lanes/P3x named \"P3x\" has no point digit "
            "as its 3rd character"},
        BrokenLayout{"a wave with more enemies than spawn points (its gift does not count)",
                     [](Json& s) {
                       // The wave already has as many enemies as there are spawn points, 3, so one
                       // more gives the 4 in the message. Were the gift counted, the message would
                       // say 5. The new name differs from the others in the wave, which keeps the
                       // rule on repeated names out of it.
                       Json& wave = Child(Root(s, "Enemies"), "Wave1");
                       wave["children"].push_back(Enemy("Goblin4"));
                     },
                     "level3: /Enemies/Wave1: children: 4 members that are not gifts, more than the 3 spawn "
                     "points"},
        BrokenLayout{
            "an enemy whose name carries no type number",
            [](Json& s) { Child(Child(Root(s, "Enemies"), "Wave2"), "Goblin12 (1)")["name"] = "Goblin"; },
            "level3: /Enemies/Wave2/Goblin: name: \"Goblin\" carries no type number (a number after the "
            "first six characters, as in \"Goblin3\")"},
        BrokenLayout{"a row of four stand points",
                     [](Json& s) { Child(Child(Root(s, "Rows"), "StandRows"), "Row8")["children"].erase(0); },
                     "level3: /Rows/StandRows/Row8: children: 4 stand points, a row needs at least 5"},
        BrokenLayout{"the last row missing",
                     [](Json& s) { Child(Root(s, "Rows"), "StandRows")["children"].erase(10); },
                     "level3: /Rows/StandRows: children: no stand-point row at index 10"},
        BrokenLayout{"a row holder without its rows",
                     [](Json& s) {
                       // Only index 0 is left, so the shell pool at index 3 is gone as well as the
                       // rows at index 1. Still just one line is expected: once the rows' holder
                       // is missing, the checker must not go on to report the pool.
                       Root(s, "Rows")["children"] = Json::array({{{"name", "Anchor"}}});
                     },
                     "level3: /Rows: children: no child at index 1, the holder of the stand-point rows"},
        BrokenLayout{
            "a gun enemy without the row holder", [](Json& s) { Spawner(s).erase("BanSungObj"); },
            "level3: /Manager: BanSungObj: not set; the gun enemy /Enemies/Wave2/Goblin12 (1) needs the "
            "row holder"},
        BrokenLayout{"a row holder without its shell pool",
                     [](Json& s) { Root(s, "Rows")["children"].erase(3); },
                     "level3: /Rows: children: no child at index 3, the pool of the enemy shells"},
        BrokenLayout{"an empty shell pool",
                     [](Json& s) { Child(Root(s, "Rows"), "ShellPool")["children"] = Json::array(); },
                     "level3: /Rows/ShellPool: children: the enemy shell pool has no shells"},
        BrokenLayout{
            "a shell that cannot fly",
            [](Json& s) {
              // Shell1 stays in the pool and loses only its components. The pool is therefore not
              // empty, and the line is about the shell itself and not about the pool.
              Child(Child(Root(s, "Rows"), "ShellPool"), "Shell1")["components"] = Json::array();
            },
            "level3: /Rows/ShellPool/Shell1: GunSung: missing; a shell fired without it would never fly"},
        BrokenLayout{
            "no shell targets",
            [](Json& s) {
              // The ShellTargets object is emptied and not removed. It sits among the stand-point
              // rows, which are looked up by index, and removing it could shift the rows after it.
              Child(Child(Root(s, "Rows"), "StandRows"), "ShellTargets")["children"] = Json::array();
            },
            "level3: /Rows/StandRows/ShellTargets: children: no shell targets; the gun enemies would "
            "never fire"},
        BrokenLayout{"a boss of another type", [](Json& s) { AddBoss(s, "Goblin3", false); },
                     "level3: /Bosses/Goblin3: name: \"Goblin3\" reads type 3; the boss is type 11 (as in "
                     "\"Goblin11\")"},
        BrokenLayout{
            "a boss named after its prefab", [](Json& s) { AddBoss(s, "Boss11", false); },
            "level3: /Bosses/Boss11: name: \"Boss11\" carries no type number (a number after the first "
            "six characters, as in \"Goblin3\")"},
        BrokenLayout{"a boss that starts active", [](Json& s) { AddBoss(s, "Goblin11", true); },
                     "level3: /Bosses/Goblin11: active: the boss must start inactive; it enters 40 s in"},
        BrokenLayout{"a boss that is no enemy",
                     [](Json& s) {
                       // The boss is added with a valid name and inactive, so that neither the
                       // type rule nor the active rule answers in place of the one under test.
                       AddBoss(s, "Goblin11", false);
                       // The line names /Manager and its field "boss", not the boss object,
                       // because the problem is reported where the reference is held.
                       Child(Root(s, "Bosses"), "Goblin11")["components"] = Json::array();
                     },
                     "level3: /Manager: boss: /Bosses/Goblin11 has no GoblinControler to walk with"},
        BrokenLayout{"a shotgun bullet pool without bullets",
                     [](Json& s) { Child(Root(s, "Pools"), "TrasBullet")["children"] = Json::array(); },
                     "level3: /Weapons: TrasBullet: pool /Pools/TrasBullet has no children"},
        BrokenLayout{"an M16 icon pool with no parent and no entries",
                     [](Json& s) { Root(s, "Weapons")["components"][0].erase("TransIgShot3"); },
                     "level3: /Weapons: TransIgShot3: pool is empty: no parent and no entries in IgShot3"},
        BrokenLayout{"a death-effect pool without effects",
                     [](Json& s) { Child(Root(s, "Effects"), "Ex1")["children"] = Json::array(); },
                     "level3: /Effects: TrasExEmnemy1: pool /Effects/Ex1 has no children"},
        BrokenLayout{"no enemy root", [](Json& s) { Spawner(s).erase("TrasSumEmnemy"); },
                     "level3: /Manager: TrasSumEmnemy: not set; the level needs it"},
        BrokenLayout{"no house bar", [](Json& s) { Root(s, "Manager")["components"][1].erase("HouseHeath"); },
                     "level3: /Manager: HouseHeath: not set; the level needs it"},
        BrokenLayout{"no level canvas",
                     [](Json& s) { Root(s, "Manager")["components"][2].erase("animCanvas"); },
                     "level3: /Manager: animCanvas: not set; the level needs it"},
        BrokenLayout{"an audio manager missing a source",
                     [](Json& s) {
                       AddAudio(s);
                       // Here the manager's reference itself goes, and the line ends at "not set".
                       // The next entry keeps the reference and breaks what it points to.
                       Audio(s).erase("uzi_shot3");
                     },
                     "level3: /Audio: uzi_shot3: not set"},
        BrokenLayout{"an audio source with no clip",
                     [](Json& s) {
                       AddAudio(s);
                       // The field "victory" still points to /Audio/Victory, but that source has
                       // lost its clip. The line therefore gives both the field and the path of
                       // the source.
                       Child(Root(s, "Audio"), "Victory")["components"][0].erase("clip");
                     },
                     "level3: /Audio: victory: its source /Audio/Victory has no clip"},
        BrokenLayout{"no dropped coins",
                     [](Json& s) {
                       AddPickupPools(s);
                       Root(s, "Items")["components"][0].erase("coinFly");
                     },
                     "level3: /Items: coinFly: no dropped coins"},
        BrokenLayout{"an empty fly-text pool",
                     [](Json& s) {
                       AddPickupPools(s);
                       // The pool is a root of its own, while the line starts with /UI, the object
                       // whose flyText field refers to it. The reference stays set, so this is an
                       // empty pool and not a missing one.
                       Root(s, "FlyTexts")["children"] = Json::array();
                     },
                     "level3: /UI: flyText: pool /FlyTexts has no children"},
        BrokenLayout{
            "a reveal object out of order",
            [](Json& s) {
              AddRevealContainer(s);
              // children[4] is the place of the Reveals container under /Manager once
              // AddRevealContainer has run; another child put before it would make this index
              // wrong. The object at index 3 keeps its name, unlockgun2, and only its tag changes.
              // The tag expected depends on the index, so a tag that is valid elsewhere in the
              // list is still refused here.
              Root(s, "Manager")["children"][4]["children"][3]["tag"] = "unlockgun3";
            },
            "level3: /Manager/Reveals/unlockgun2: tag: \"unlockgun3\" at index 3, expected \"unlockgun2\""},
        BrokenLayout{"nine reveal objects",
                     [](Json& s) {
                       AddRevealContainer(s);
                       // Index 9 is the last of the ten objects. Removing an earlier one would
                       // move those after it to new indices and bring in the rule on the order of
                       // tags as well.
                       Root(s, "Manager")["children"][4]["children"].erase(9);
                     },
                     "level3: /Manager/Reveals: children: 9 reveal objects, need 10"},
        BrokenLayout{"a reveal object shown from the start",
                     [](Json& s) {
                       AddRevealContainer(s);
                       // Index 5 is itemboom. Its tag and place stay as they were, so only the
                       // active flag can give a line.
                       Root(s, "Manager")["children"][4]["children"][5]["active"] = true;
                     },
                     "level3: /Manager/Reveals/itemboom: active: must start inactive; a gift shows it"},
        BrokenLayout{"a thrower without its freezer",
                     [](Json& s) {
                       AddThrower(s);
                       Root(s, "Thrower")["components"][0].erase("BulletTulanh");
                     },
                     "level3: /Thrower: BulletTulanh: not set; nothing is thrown"},
        BrokenLayout{"a thrower without the bomb's blast",
                     [](Json& s) {
                       AddThrower(s);
                       // An empty list counts as no blast. The key is kept, unlike in the entry
                       // above, where the field is taken out altogether.
                       Root(s, "Thrower")["components"][0]["Explosion"] = Json::array();
                     },
                     "level3: /Thrower: Explosion: no blast; the item lands without bursting"},
        BrokenLayout{
            "a fire blast tagged as the bomb's",
            [](Json& s) {
              AddThrower(s);
              // "bumboom" is a proper blast tag, but it belongs to the bomb. The tag is checked
              // against the field that refers to the blast, so an object used through
              // ExplosionFire must carry "bumfire".
              Child(Root(s, "Thrower"), "BottleBlast")["tag"] = "bumboom";
            },
            "level3: /Thrower/BottleBlast: tag: \"bumboom\", the ExplosionFire blast needs \"bumfire\""},
        BrokenLayout{
            "a shooting area behind the nearest lane",
            [](Json& s) {
              // Nearer means a smaller z here. The limit is the depth of the lane target
              // /Lanes/T5, -5.2; at -2 the shooting area lies behind it, and a tap would meet the
              // enemies first.
              Root(s, "Weapons")["position"] = {0, 0, -2};
            },
            "level3: /Weapons: position.z: -2, must be nearer than -5.2 (/Lanes/T5), or taps reach the "
            "enemies instead"},
        BrokenLayout{"an enemy without its bar",
                     [](Json& s) {
                       Json& goblin = Child(Child(Root(s, "Enemies"), "Wave1"), "Goblin2");
                       // The bar is replaced by a bare object of the same name and not erased. An
                       // enemy's parts are found by child index, for example the muzzle at 6, so
                       // erasing child 1 would shift the later parts and could cause other lines.
                       goblin["children"][1] = {{"name", "Bar"}};
                     },
                     "level3: /Enemies/Wave1/Goblin2: children[1]: no bar with an animator"},
        BrokenLayout{"a bar without its coin label",
                     [](Json& s) {
                       Json& goblin = Child(Child(Root(s, "Enemies"), "Wave1"), "Goblin2");
                       // The coin label is child 1 of the bar, and the bar is child 1 of the
                       // enemy. The bar itself stays, so the line can give its path, /Bar, before
                       // the index.
                       goblin["children"][1]["children"].erase(1);
                     },
                     "level3: /Enemies/Wave1/Goblin2/Bar: children[1]: no coin label (a text) at the bar's child 1"},
        BrokenLayout{"a gun enemy without its muzzle",
                     [](Json& s) {
                       Json& goblin = Child(Child(Root(s, "Enemies"), "Wave2"), "Goblin12 (1)");
                       // Child 6 is the muzzle. Parts at lower indices, such as the body at 0 and
                       // the bar at 1, keep their places. A gun enemy from Wave2 is used because
                       // the rule concerns enemies that fire.
                       goblin["children"].erase(6);
                     },
                     "level3: /Enemies/Wave2/Goblin12 (1): children[6]: no muzzle to fire from"},
        BrokenLayout{"a clip of eleven slots",
                     [](Json& s) { Child(Root(s, "Pools"), "TrasIgShot")["children"].erase(11); },
                     "level3: /Weapons: TrasIgShot: 11 clip slots, need 12"},
        BrokenLayout{"a display-only image on the screen canvas that takes the pointer",
                     [](Json& s) {
                       // Four images sit under one canvas, each treated for a different reason,
                       // and only Bar may be reported. Icon switches raycastTarget off, Pause has
                       // a button to answer the pointer (which also covers its child Glyph), and
                       // Shade is under an inactive Panel and so not shown at start. Bar leaves
                       // raycastTarget out, which shows that an image takes the pointer unless
                       // told otherwise.
                       s["objects"].push_back(
                           {{"name", "Hud"},
                            {"components", {{{"type", "Canvas"}}}},
                            {"children",
                             {{{"name", "Bar"}, {"components", {{{"type", "UiRect"}}, {{"type", "UiImage"}}}}},
                              {{"name", "Icon"},
                               {"components", {{{"type", "UiRect"}}, {{"type", "UiImage"}, {"raycastTarget", false}}}}},
                              {{"name", "Pause"},
                               {"components", {{{"type", "UiRect"}}, {{"type", "UiImage"}}, {{"type", "UiButton"}}}},
                               {"children", {{{"name", "Glyph"}, {"components", {{{"type", "UiImage"}}}}}}}},
                              {{"name", "Panel"},
                               {"active", false},
                               {"children", {{{"name", "Shade"}, {"components", {{{"type", "UiImage"}}}}}}}}}}});
                     },
                     "level3: /Hud/Bar: raycastTarget: shown at start and takes the pointer but answers nothing; set "
                     "false"},
        BrokenLayout{"an enemy body with the bar's controller",
                     [](Json& s) {
                       Json& goblin = Child(Child(Root(s, "Enemies"), "Wave1"), "Goblin2");
                       // EnemyBar is a controller that exists, so the scene still loads and the
                       // fault only shows when the parameters are compared. All three missing
                       // triggers are gathered into one line instead of giving a line each.
                       goblin["children"][0]["components"][0]["controller"] = "EnemyBar";
                     },
                     "level3: /Enemies/Wave1/Goblin2/Body: body Animator.controller: \"EnemyBar\" lacks trigger "
                     "\"attack\", trigger \"move\", trigger \"tulanh\""},
        BrokenLayout{"a level canvas with an enemy bar's controller",
                     [](Json& s) { Root(s, "Canvas")["components"][0]["controller"] = "EnemyBar"; },
                     "level3: /Canvas: level canvas Animator.controller: \"EnemyBar\" lacks trigger \"continue\", "
                     "trigger \"continueam\", trigger \"rip\", trigger \"ripam\", trigger \"win\", trigger "
                     "\"gameover\", bool \"pause\", int \"complete\""},
        BrokenLayout{"a gift but no manager to reveal from",
                     [](Json& s) {
                       // The gift is the only addition, and AddRevealContainer is not called. The
                       // unchanged level passes without a reveal container, so it is the FlyGift
                       // component that makes one necessary. The gift is inactive, which shows
                       // that hidden objects are looked at too.
                       s["objects"].push_back(
                           {{"name", "Gift"}, {"active", false}, {"components", {{{"type", "FlyGift"}}}}});
                     },
                     "level3: /Gift: FlyGift: no root tagged \"manager\" holds the reveal objects"},
        BrokenLayout{"a wave member saved active",
                     [](Json& s) { Child(Child(Root(s, "Enemies"), "Wave1"), "Gift")["active"] = true; },
                     "level3: /Enemies/Wave1/Gift: active: saved active; the spawner shows a member when its wave "
                     "comes"},
        BrokenLayout{"two members of a wave with one name",
                     [](Json& s) {
                       // "Goblin1" still carries a valid type number and the wave keeps its size,
                       // so the repeated name is the only thing wrong.
                       Child(Child(Root(s, "Enemies"), "Wave1"), "Goblin2")["name"] = "Goblin1";
                     },
                     "level3: /Enemies/Wave1/Goblin1: name: a second member named \"Goblin1\" in this wave; paths "
                     "to it are ambiguous"},
        BrokenLayout{"an enemy that cannot walk",
                     [](Json& s) {
                       // Zero is the edge of the rule: the speed must be strictly above 0, so 0
                       // itself is refused.
                       Child(Child(Root(s, "Enemies"), "Wave1"), "Goblin2")["components"][0]["speed"] = 0;
                     },
                     "level3: /Enemies/Wave1/Goblin2: GoblinControler.speed: 0, must be above 0 or the enemy never "
                     "reaches its lane target"},
        BrokenLayout{"a type with no death effects",
                     [](Json& s) { Root(s, "Effects")["components"][0].erase("TrasExEmnemy3"); },
                     "level3: /Effects: TrasExEmnemy3: not set; type 3 (/Enemies/Wave1/Goblin3) has no death effects to "
                     "show"},
        BrokenLayout{"an Uzi pool of three bullets",
                     [](Json& s) {
                       Root(s, "Weapons")["components"][0]["timerdelaygun2"] = 0.1;
                       Json& pool = Child(Root(s, "Pools"), "TransBullet2")["children"];
                       // Keeps the first three bullets and drops the rest. The pool must hold at
                       // least three beforehand, or begin() + 3 would run past its end. With three
                       // left it is not empty, so the answer is the rule on a held trigger, 3
                       // against a need of 10, and not the one on pools without children.
                       pool.erase(pool.begin() + 3, pool.end());
                     },
                     "level3: /Weapons: TransBullet2: pool /Pools/TransBullet2 holds 3, a held trigger needs 10 or "
                     "cartridges are spent with nothing to fire"}));

}  // namespace
}  // namespace lanekeep::test
