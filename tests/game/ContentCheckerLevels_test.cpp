// The content checker's per-level rules on small level scenes named as the level they stand for: the
// tutorial's hints and intro targets, the demonstration waves and their gift kind, the boss of level 18,
// and image names against the art manifest. Each broken layout gives exactly its lines.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/ContentCheckerFixture.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/misc/ContentChecker.h"
#include "game/misc/ContentCheckerLevels.h"

namespace lanekeep::test {
namespace {

// The gift box of the clean level's demonstration wave (/Enemies/Wave1/Gift/Box).
Json& GiftBox(Json& scene) {
  // Child returns a reference into the scene, so a tag written through this result changes the
  // scene itself. A name that is not found throws and ends the test instead of editing nothing.
  return Child(Child(Child(Root(scene, "Enemies"), "Wave1"), "Gift"), "Box");
}

// The defaults give a sound target. Turning off one flag breaks one property and leaves the other
// alone, so a case built from it gives a single line.
Json IntroTarget(const std::string& name, bool active = true, bool hittable = true) {
  Json target = {{"name", name}, {"active", active}, {"components", {{{"type", "IntroLv1"}}}}};
  // Without this the target still carries IntroLv1 and is still counted as an intro target; it
  // only lacks the area a shot can hit.
  if (hittable)
    target["components"].push_back({{"type", "ContactArea"}, {"size", {1, 1}}, {"isTrigger", true}});
  return target;
}

// The clean level made a sound tutorial: both hints, three intro targets, the bomb's gift.
void MakeTutorial(Json& scene) {
  // Both hints are saved inactive. The names matter, because the spawner's fields below refer to
  // these objects by path.
  scene["objects"].push_back(
      {{"name", "Hints"},
       {"children", {{{"name", "Tap"}, {"active", false}}, {{"name", "Arrow"}, {"active", false}}}}});
  // Three targets match the three hits that start the first wave; one fewer is the fault tested by
  // the case that erases a target.
  scene["objects"].push_back(
      {{"name", "Intro"},
       {"children", {IntroTarget("Target1"), IntroTarget("Target2"), IntroTarget("Target3")}}});
  // The paths must spell the names given to the root and its children above.
  Spawner(scene)["Iglv1Tap"] = "/Hints/Tap";
  Spawner(scene)["Iglv1Arrow"] = "/Hints/Arrow";
  // The clean level is built as level 3, whose demonstration gift is "giftfire". Level 1 brings
  // the bomb, so without the new tag the same wave would be reported twice: for a wrong gift and
  // for a missing one.
  GiftBox(scene)["tag"] = "giftboom";
}

// An empty fixture of its own groups these tests under their own name and serves as the base of
// the parameterized and roster tests below.
class ContentCheckerLevelsTest : public ContentCheckerTest {};

// The scene's name picks the rules, so the same clean level needs different edits to be sound as
// level 1, 18 or 2.
TEST_F(ContentCheckerLevelsTest, SoundTutorialKingLevelAndPlainLevelGiveNoLine) {
  EXPECT_EQ(CheckAs("level1", MakeTutorial), std::vector<std::string>{});
  EXPECT_EQ(
      CheckAs("level18",
              [](Json& s) {
                // Level 18 drops no demonstration waves, so a list left over from the clean level
                // would give a line.
                Spawner(s).erase("SumDemoItem");
                // The boss is a copy of the first enemy of the first wave. The copy is complete
                // before it is appended, so growing the object list cannot disturb its source.
                s["objects"].push_back(
                    {{"name", "Bosses"}, {"children", {Root(s, "Enemies")["children"][0]["children"][0]}}});
                // Only the copy is renamed; the enemy in the wave keeps its name. The spawner's
                // path below must use the new one.
                Root(s, "Bosses")["children"][0]["name"] = "Goblin11";
                Spawner(s)["boss"] = "/Bosses/Goblin11";
              }),
      std::vector<std::string>{});
  // Level 2 drops nothing, and its gift members (if any) are plain wave members.
  EXPECT_EQ(CheckAs("level2", [](Json& s) { Spawner(s).erase("SumDemoItem"); }), std::vector<std::string>{});
}

// Unlike BrokenEdit, a case here also names the scene it is saved as, because that decides which
// level's rules apply, and it may expect several lines, because one fault can break two rules.
struct BrokenLevel {
  const char* why;
  const char* scene;
  std::function<void(Json&)> edit;
  std::vector<std::string> lines;
};

// Shown in the test's name instead of the object's bytes.
void PrintTo(const BrokenLevel& c, std::ostream* os) {
  *os << c.why;
}

// The fixture comes from one base and the case from the other, so GetParam and CheckAs are both at
// hand in the test body.
class BrokenLevelTest : public ContentCheckerLevelsTest, public ::testing::WithParamInterface<BrokenLevel> {};

// One body runs once for each entry of the table below.
TEST_P(BrokenLevelTest, GivesExactlyItsLines) {
  const BrokenLevel& c = GetParam();
  // The whole list is compared, so a case also fails when its edit trips a rule it was not meant
  // to touch.
  EXPECT_EQ(CheckAs(c.scene, c.edit), c.lines) << c.why;
}

// Each tutorial case first makes a sound level 1 and then breaks one thing. The cases on other
// levels use the clean level directly, and some need no edit: unchanged but saved as level 8, it
// is wrong because its demonstration list is still set.
INSTANTIATE_TEST_SUITE_P(
    PerLevelRules, BrokenLevelTest,
    ::testing::Values(
        BrokenLevel{"tutorial without its tap hint",
                    "level1",
                    [](Json& s) {
                      // This must run before the break, since it sets the very field that is
                      // erased next.
                      MakeTutorial(s);
                      // Erasing the key is one way to leave a reference unset; the arrow case
                      // below covers the other, a key that is present but null.
                      Spawner(s).erase("Iglv1Tap");
                    },
                    {"level1: /Manager: Iglv1Tap: not set; level 1 shows the tap hint until the third "
                     "intro-target hit"}},
        BrokenLevel{"tutorial without its arrow hint",
                    "level1",
                    [](Json& s) {
                      MakeTutorial(s);
                      // An explicit null must be reported just like a key that is absent.
                      Spawner(s)["Iglv1Arrow"] = nullptr;
                    },
                    {"level1: /Manager: Iglv1Arrow: not set; level 1 shows the arrow hint until the first "
                     "intro-target hit"}},
        BrokenLevel{
            "two intro targets for three hits",
            "level1",
            [](Json& s) {
              MakeTutorial(s);
              // Index 2 is the third target, so two are left for the three hits.
              Root(s, "Intro")["children"].erase(2);
            },
            {"level1: /Manager: countObj: 3 intro-target hits start the first wave, the scene holds 2 "
             "intro targets (IntroLv1)"}},
        BrokenLevel{"an intro target saved inactive",
                    "level1",
                    [](Json& s) {
                      MakeTutorial(s);
                      // The second target is replaced in place. The expected list holds no line
                      // about the number of targets, so an inactive one still counts towards the
                      // three.
                      Root(s, "Intro")["children"][1] = IntroTarget("Target2", false);
                    },
                    {"level1: /Intro/Target2: active: saved inactive; the player cannot hit it and the first "
                     "wave never comes"}},
        BrokenLevel{"an intro target no shot can hit",
                    "level1",
                    [](Json& s) {
                      MakeTutorial(s);
                      // The target stays active and keeps its IntroLv1, so the missing ContactArea
                      // is the only fault reported.
                      Root(s, "Intro")["children"][0] = IntroTarget("Target1", true, false);
                    },
                    {"level1: /Intro/Target1: components: no ContactArea; no shot can hit the intro target"}},
        BrokenLevel{
            "an intro target on another level",
            "level3",
            [](Json& s) { s["objects"].push_back(IntroTarget("Stray")); },
            {"level3: /Stray: IntroLv1: an intro target on level 3; only level 1 waits for intro hits, "
             "elsewhere they spawn a wave out of turn"}},
        BrokenLevel{"the tutorial's demonstration wave brings the fire bottle",
                    "level1",
                    [](Json& s) {
                      MakeTutorial(s);
                      // One wrong tag breaks two rules: the gift is not the one level 1 brings,
                      // and the listed wave no longer holds the gift it should. Both lines are
                      // expected, the gift's before the spawner's.
                      GiftBox(s)["tag"] = "giftfire";
                    },
                    {"level1: /Enemies/Wave1/Gift/Box: tag: \"giftfire\" in a demonstration wave of level 1, "
                     "which brings \"giftboom\"",
                     "level1: /Manager: SumDemoItem[0]: /Enemies/Wave1 holds no \"giftboom\" gift for "
                     "the bomb"}},
        BrokenLevel{"an item gift is no demonstration",
                    "level3",
                    [](Json& s) { GiftBox(s)["tag"] = "itemfire"; },
                    {"level3: /Manager: SumDemoItem[0]: /Enemies/Wave1 holds no \"giftfire\" gift for "
                     "the fire bottle"}},
        BrokenLevel{
            "the Uzi's level without a demonstration wave",
            "level6",
            [](Json& s) { Spawner(s).erase("SumDemoItem"); },
            {"level6: /Manager: SumDemoItem: empty; level 6 brings the Uzi in a demonstration wave with "
             "a \"giftgun2\" gift"}},
        BrokenLevel{"a demonstration entry that is not a wave",
                    "level3",
                    [](Json& s) { Spawner(s)["SumDemoItem"].push_back("/Lanes"); },
                    {"level3: /Manager: SumDemoItem[1]: /Lanes is not a wave (a child of the enemy root)"}},
        BrokenLevel{
            "demonstration waves on a level that never drops them",
            "level8",
            [](Json&) {},
            {"level8: /Manager: SumDemoItem: set, but level 8 drops no demonstration waves; only levels "
             "1, 3, 6, 7 and 13 do"}},
        BrokenLevel{"the king's level without its king",
                    "level18",
                    [](Json& s) { Spawner(s).erase("SumDemoItem"); },
                    {"level18: /Manager: boss: not set; level 18 is won only when its boss dies"}}));

// The checker is passed in by the test here, because the other tests run one with its default
// settings and no art names.
TEST_F(ContentCheckerLevelsTest, ImageNamesOutsideTheArtManifestGiveALineEach) {
  ContentChecker checker;
  // A small made-up manifest keeps the test independent of the real art: "house" is known, "hosue"
  // and "coin_icon" are not.
  checker.artNames = std::set<std::string>{"house", "gift_box"};
  const std::vector<std::string> lines = CheckAs(
      "level3",
      [](Json& s) {
        // The known name gives no line, which shows that the check does not simply report every
        // image.
        s["objects"].push_back(
            {{"name", "House"}, {"components", {{{"type", "Sprite"}, {"image", "house"}}}}});
        // Two swapped letters are enough: names must match exactly.
        s["objects"].push_back(
            {{"name", "Typo"}, {"components", {{{"type", "Sprite"}, {"image", "hosue"}}}}});
        // An image with no name draws a plain rectangle; it needs no art.
        s["objects"].push_back({{"name", "Plain"}, {"components", {{{"type", "UiImage"}}}}});
        // A UiImage keeps its image name in "sprite" and a Sprite in "image", so both fields need
        // a case.
        s["objects"].push_back(
            {{"name", "Icon"}, {"components", {{{"type", "UiImage"}, {"sprite", "coin_icon"}}}}});
      },
      checker);
  // The lines come in the order the objects were appended, Typo before Icon, with nothing for
  // House or Plain between them.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "level3: /Typo: Sprite.image: \"hosue\" is not in the art manifest (art/art.json); nothing "
                "would show",
                "level3: /Icon: UiImage.sprite: \"coin_icon\" is not in the art manifest (art/art.json); "
                "nothing would show"}));
}

// --- The campaign's scenes and the roster behind a level ---

TEST(CampaignScenesTest, AMenuCatalogNeedsEveryLevelOfTheMap) {
  // Builds the expected lines from level numbers, so that a case can state its gaps as {17, 30}
  // instead of spelling out long texts.
  const auto missing = [](const std::vector<int>& levels) {
    std::vector<std::string> lines;
    for (const int n : levels) {
      const std::string name = "level" + std::to_string(n);
      lines.push_back(name + ": catalog: no scene (scenes/" + name +
                      ".json); the menu's level map opens levels 1 to 30");
    }
    return lines;
  };
  // The catalog holds "StartGame", the scene that makes the check ask for the map's levels; the
  // case without it expects no line.
  std::vector<std::string> full = {"Loading", "StartGame"};
  // Copied before the levels are added, so both lists begin with the same two scenes.
  std::vector<std::string> gaps = full;
  std::vector<int> all;
  for (int n = 1; n <= kCampaignLevels; ++n) {
    full.push_back("level" + std::to_string(n));
    // 17 is a gap in the middle and 30 the last level, so a check that stopped one level early
    // would miss the second.
    if (n != 17 && n != 30) gaps.push_back("level" + std::to_string(n));
    all.push_back(n);
  }
  // The look-alike case has the menu but no real level, so it expects a line for each of the
  // thirty. If "level3x" were taken for level 3, that one line would be missing.
  const struct {
    const char* why;
    std::vector<std::string> known;
    std::vector<std::string> lines;
  } cases[] = {
      {"every level there", full, {}},
      {"two levels missing", gaps, missing({17, 30})},
      // A test yard without the menu opens no level map.
      {"no menu", {"level3", "menu"}, {}},
      // "level3x" stands for no level of the map.
      {"a look-alike name", {"StartGame", "level3x"}, missing(all)},
  };
  // A failing case does not stop the loop, and its description tells which one it was.
  for (const auto& c : cases)
    EXPECT_EQ(ContentChecker::CheckCatalog(c.known), c.lines) << c.why;
}

// A roster folder holding prefabs and body controllers of types 1, 2, 3 and 12 (the clean level's enemies):
// the check looks for the files, so empty ones stand for them.
class RosterTest : public ContentCheckerLevelsTest {
 protected:
  // The folder is separate from the one the edited scenes are saved in, so files can be removed
  // from the roster without touching a scene.
  RosterTest() : roster(FreshDataDir()) {
    std::filesystem::create_directories(roster / "prefabs");
    std::filesystem::create_directories(roster / "anim");
    for (const char* type : {"1", "2", "3", "12"}) {
      // The stream is a temporary: it is closed at the end of the statement, so the file is
      // complete before the next line runs.
      std::ofstream(roster / "prefabs" / (std::string("Goblin") + type + ".json")) << "{}";
      std::ofstream(roster / "anim" / (std::string("Goblin") + type + "Body.json")) << "{}";
    }
  }
  // The overload with an error code is used so that a failed removal does not throw out of a
  // destructor.
  ~RosterTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(roster, ignored);
  }
  // The roster lines of the clean level after `edit`, saved and loaded as the scene `name`.
  std::vector<std::string> RosterLines(const std::string& name, const std::function<void(Json&)>& edit) {
    // The scene must be written and added before it can be loaded by name.
    AddEdited(name, edit);
    if (!systems->Scenes().LoadSceneNow(name)) {
      // An empty result is also what a sound level gives, so the failure is recorded here;
      // otherwise a scene that did not load would pass the cases that expect no line.
      ADD_FAILURE() << ::testing::PrintToString(systems->Scenes().LastErrors());
      return {};
    }
    const lk::Scene* loaded = engine.FindScene(name);
    // Read after the load, because the check needs the spawner of the level just loaded along with
    // its scene.
    const ManagerEmnemy* spawner = ManagerEmnemy::Instance;
    if (!loaded || !spawner) {
      ADD_FAILURE() << "no level loaded";
      return {};
    }
    // The check is called directly instead of through CheckScene, which is why the expected lines
    // below carry no "level3: " in front.
    return CheckRoster(*loaded, *spawner, roster);
  }
  std::filesystem::path roster;
};

// The item UFO and the coin balloon, as the Carriers prefab places them (their own fields are the carriers
// check's business).
void AddCarriers(Json& scene) {
  // Both carriers are needed for a level to pass. They are found by their components, SetUFO and
  // FlyCoin, so each child carries just that one.
  scene["objects"].push_back({{"name", "Carriers"},
                              {"children",
                               {{{"name", "UFO"}, {"components", {{{"type", "SetUFO"}}}}},
                                {{"name", "Balloons"}, {"components", {{{"type", "FlyCoin"}}}}}}}});
}

// The cases share one roster folder and one running engine, so each must leave the roster as it
// found it.
TEST_F(RosterTest, EveryTypeUsedHasItsPrefabAndBodyControllerAndEveryLevelItsCarriers) {
  const struct {
    const char* why;
    const char* scene;
    std::function<void(Json&)> edit;
    // Runs before the check. The two that delete a file capture the fixture, because the roster
    // path belongs to it.
    std::function<void()> removeFromRoster;
    std::vector<std::string> lines;
  } cases[] = {
      {"a sound level", "level3", AddCarriers, [] {}, {}},
      {"a type beyond the roster",
       "level3",
       [](Json& s) {
         // The carriers are added here too, so that the unknown type is the only fault.
         AddCarriers(s);
         // The type is read from the object's name: "Goblin19 (1)" is type 19, one past the
         // roster's last, 18, and the copy number in brackets is ignored.
         Root(s, "Enemies")["children"][1]["children"][0]["name"] = "Goblin19 (1)";
       },
       [] {},
       {"/Enemies/Wave2/Goblin19 (1): type: type 19 is not in the roster (1 to 18): it has no prefab, body "
        "controller or death effects"}},
      {"a type without its prefab",
       "level3",
       AddCarriers,
       [this] { std::filesystem::remove(roster / "prefabs" / "Goblin12.json"); },
       {"/Enemies/Wave2/Goblin12 (1): type: type 12 has no prefab (prefabs/Goblin12.json) in the roster"}},
      {"a type without its body controller",
       "level3",
       AddCarriers,
       [this] { std::filesystem::remove(roster / "anim" / "Goblin3Body.json"); },
       {"/Enemies/Wave1/Goblin3: type: type 3 has no body controller (anim/Goblin3Body.json)"}},
      {"a level without the carriers",
       "level3",
       [](Json&) {},
       [] {},
       {"/Manager: Carriers: no flying carriers (an item UFO and a coin balloon); every level places the "
        "Carriers prefab"}},
      // A scene that is not a level of the campaign (a test yard) needs no carriers.
      {"a yard without the carriers", "yard", [](Json&) {}, [] {}, {}},
  };
  for (const auto& c : cases) {
    // The file has to be gone before the level is checked, since the check looks on the disk.
    c.removeFromRoster();
    EXPECT_EQ(RosterLines(c.scene, c.edit), c.lines) << c.why;
    // All four types are written again, not only the one removed. Opening a file this way empties
    // it first, so those still there end up with the same content.
    for (const char* type : {"1", "2", "3", "12"}) {  // put the roster back for the next case
      std::ofstream(roster / "prefabs" / (std::string("Goblin") + type + ".json")) << "{}";
      std::ofstream(roster / "anim" / (std::string("Goblin") + type + "Body.json")) << "{}";
    }
  }
}

// Three outcomes are told apart: names read, a file refused with an error, and no file, which
// gives no names and no error.
TEST(ArtNamesTest, ReadsTheGameManifestAndRefusesAFileThatIsNone) {
  std::string error;
  const auto names = ReadArtNames(std::filesystem::path(LANEKEEP_ASSETS_DIR) / "art" / "art.json", error);
  // Fatal, because the lines below dereference the result.
  ASSERT_TRUE(names) << error;
  EXPECT_TRUE(names->count("house"));
  EXPECT_TRUE(names->count("gift_box"));
  EXPECT_FALSE(names->count(""));

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lanekeep-art-names-test";
  std::filesystem::create_directories(dir);
  // This is valid JSON, but "sprites" is a number, so the refusal must come from the shape of the
  // content and not from a parse error.
  std::ofstream(dir / "art.json") << R"({"sprites": 3})";
  EXPECT_FALSE(ReadArtNames(dir / "art.json", error));
  EXPECT_NE(error.find("not an art manifest"), std::string::npos) << error;
  // No manifest at all: nothing to check against, and no error.
  EXPECT_FALSE(ReadArtNames(dir / "missing.json", error));
  // The call before left its message in this same string, so an empty one shows that a missing
  // manifest also clears an old error.
  EXPECT_EQ(error, "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lanekeep::test
