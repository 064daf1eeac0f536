// The content checker's per-level rules on small level scenes named as the level they stand for: the
// tutorial's hints and intro targets, the demonstration waves and their gift kind, the boss of level 18,
// and image names against the art manifest. Each broken layout gives exactly its lines.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/GameFixture.h"
#include "game/misc/ContentChecker.h"
#include "game/misc/ContentCheckerLevels.h"

namespace lanekeep::test {
namespace {

const std::filesystem::path kClean = std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-content" / "clean";

using Json = nlohmann::json;

Json& Root(Json& scene, const std::string& name) {
  for (Json& o : scene["objects"]) {
    if (o["name"] == name) return o;
  }
  throw std::runtime_error("no root " + name);
}
Json& Child(Json& o, const std::string& name) {
  for (Json& c : o["children"]) {
    if (c["name"] == name) return c;
  }
  throw std::runtime_error("no child " + name);
}
Json& Spawner(Json& scene) {
  return Root(scene, "Manager")["components"][0];
}
// The gift box of the clean level's demonstration wave (/Enemies/Wave1/Gift/Box).
Json& GiftBox(Json& scene) {
  return Child(Child(Child(Root(scene, "Enemies"), "Wave1"), "Gift"), "Box");
}

Json IntroTarget(const std::string& name, bool active = true, bool hittable = true) {
  Json target = {{"name", name}, {"active", active}, {"components", {{{"type", "IntroLv1"}}}}};
  if (hittable)
    target["components"].push_back({{"type", "ContactArea"}, {"size", {1, 1}}, {"isTrigger", true}});
  return target;
}

// The clean level made a sound tutorial: both hints, three intro targets, the bomb's gift.
void MakeTutorial(Json& scene) {
  scene["objects"].push_back(
      {{"name", "Hints"},
       {"children", {{{"name", "Tap"}, {"active", false}}, {{"name", "Arrow"}, {"active", false}}}}});
  scene["objects"].push_back(
      {{"name", "Intro"},
       {"children", {IntroTarget("Target1"), IntroTarget("Target2"), IntroTarget("Target3")}}});
  Spawner(scene)["Iglv1Tap"] = "/Hints/Tap";
  Spawner(scene)["Iglv1Arrow"] = "/Hints/Arrow";
  GiftBox(scene)["tag"] = "giftboom";
}

class ContentCheckerLevelsTest : public GameTest {
 protected:
  ContentCheckerLevelsTest() : GameTest(kClean), sceneDir(FreshDataDir()) {}
  ~ContentCheckerLevelsTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(sceneDir, ignored);
  }

  // Checks the clean level after `edit`, saved and loaded as the scene `name`.
  std::vector<std::string> CheckAs(const std::string& name, const std::function<void(Json&)>& edit,
                                   ContentChecker checker = {}) {
    Json scene = Json::parse(std::ifstream(kClean / "scenes" / "level3.json"));
    edit(scene);
    const auto file = sceneDir / (name + ".json");
    std::ofstream(file) << scene.dump(1);
    EXPECT_TRUE(systems->Scenes().AddSceneFile(file));
    return checker.CheckScene(engine, name);
  }

  std::filesystem::path sceneDir;
};

TEST_F(ContentCheckerLevelsTest, SoundTutorialKingLevelAndPlainLevelGiveNoLine) {
  EXPECT_EQ(CheckAs("level1", MakeTutorial), std::vector<std::string>{});
  EXPECT_EQ(
      CheckAs("level18",
              [](Json& s) {
                Spawner(s).erase("SumDemoItem");
                s["objects"].push_back(
                    {{"name", "Bosses"}, {"children", {Root(s, "Enemies")["children"][0]["children"][0]}}});
                Root(s, "Bosses")["children"][0]["name"] = "Goblin11";
                Spawner(s)["boss"] = "/Bosses/Goblin11";
              }),
      std::vector<std::string>{});
  // Level 2 drops nothing, and its gift members (if any) are plain wave members.
  EXPECT_EQ(CheckAs("level2", [](Json& s) { Spawner(s).erase("SumDemoItem"); }), std::vector<std::string>{});
}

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

class BrokenLevelTest : public ContentCheckerLevelsTest, public ::testing::WithParamInterface<BrokenLevel> {};

TEST_P(BrokenLevelTest, GivesExactlyItsLines) {
  const BrokenLevel& c = GetParam();
  EXPECT_EQ(CheckAs(c.scene, c.edit), c.lines) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    PerLevelRules, BrokenLevelTest,
    ::testing::Values(
        BrokenLevel{"tutorial without its tap hint",
                    "level1",
                    [](Json& s) {
                      MakeTutorial(s);
                      Spawner(s).erase("Iglv1Tap");
                    },
                    {"level1: /Manager: Iglv1Tap: not set; level 1 shows the tap hint until the third "
                     "intro-target hit"}},
        BrokenLevel{"tutorial without its arrow hint",
                    "level1",
                    [](Json& s) {
                      MakeTutorial(s);
                      Spawner(s)["Iglv1Arrow"] = nullptr;
                    },
                    {"level1: /Manager: Iglv1Arrow: not set; level 1 shows the arrow hint until the first "
                     "intro-target hit"}},
        BrokenLevel{
            "two intro targets for three hits",
            "level1",
            [](Json& s) {
              MakeTutorial(s);
              Root(s, "Intro")["children"].erase(2);
            },
            {"level1: /Manager: countObj: 3 intro-target hits start the first wave, the scene holds 2 "
             "intro targets (IntroLv1)"}},
        BrokenLevel{"an intro target saved inactive",
                    "level1",
                    [](Json& s) {
                      MakeTutorial(s);
                      Root(s, "Intro")["children"][1] = IntroTarget("Target2", false);
                    },
                    {"level1: /Intro/Target2: active: saved inactive; the player cannot hit it and the first "
                     "wave never comes"}},
        BrokenLevel{"an intro target no shot can hit",
                    "level1",
                    [](Json& s) {
                      MakeTutorial(s);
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
            "level5",
            [](Json&) {},
            {"level5: /Manager: SumDemoItem: set, but level 5 drops no demonstration waves; only levels "
             "1, 3, 6, 7 and 13 do"}},
        BrokenLevel{"the king's level without its king",
                    "level18",
                    [](Json& s) { Spawner(s).erase("SumDemoItem"); },
                    {"level18: /Manager: boss: not set; level 18 is won only when its boss dies"}}));

TEST_F(ContentCheckerLevelsTest, ImageNamesOutsideTheArtManifestGiveALineEach) {
  ContentChecker checker;
  checker.artNames = std::set<std::string>{"house", "gift_box"};
  const std::vector<std::string> lines = CheckAs(
      "level3",
      [](Json& s) {
        s["objects"].push_back(
            {{"name", "House"}, {"components", {{{"type", "Sprite"}, {"image", "house"}}}}});
        s["objects"].push_back(
            {{"name", "Typo"}, {"components", {{{"type", "Sprite"}, {"image", "hosue"}}}}});
        // An image with no name draws a plain rectangle; it needs no art.
        s["objects"].push_back({{"name", "Plain"}, {"components", {{{"type", "UiImage"}}}}});
        s["objects"].push_back(
            {{"name", "Icon"}, {"components", {{{"type", "UiImage"}, {"sprite", "coin_icon"}}}}});
      },
      checker);
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "level3: /Typo: Sprite.image: \"hosue\" is not in the art manifest (art/art.json); nothing "
                "would show",
                "level3: /Icon: UiImage.sprite: \"coin_icon\" is not in the art manifest (art/art.json); "
                "nothing would show"}));
}

TEST(ArtNamesTest, ReadsTheGameManifestAndRefusesAFileThatIsNone) {
  std::string error;
  const auto names = ReadArtNames(std::filesystem::path(LANEKEEP_ASSETS_DIR) / "art" / "art.json", error);
  ASSERT_TRUE(names) << error;
  EXPECT_TRUE(names->count("house"));
  EXPECT_TRUE(names->count("gift_box"));
  EXPECT_FALSE(names->count(""));

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lanekeep-art-names-test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "art.json") << R"({"sprites": 3})";
  EXPECT_FALSE(ReadArtNames(dir / "art.json", error));
  EXPECT_NE(error.find("not an art manifest"), std::string::npos) << error;
  // No manifest at all: nothing to check against, and no error.
  EXPECT_FALSE(ReadArtNames(dir / "missing.json", error));
  EXPECT_EQ(error, "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lanekeep::test
