// The content checker's test fixture: the clean level of tests/fixtures/game-content/clean loaded through
// the real engine, and helpers that find its objects and add the parts some checks need (a boss, the level's
// audio, the pickup pools, the reveal container, the thrower). A test edits the clean level's JSON and
// checks it as a scene file of the same name.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/misc/ContentChecker.h"

namespace lanekeep::test {

inline const std::filesystem::path kClean =
    std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-content" / "clean";

using Json = nlohmann::json;

// Objects of the clean level, found by name among the roots or among a parent's children.
inline Json& Root(Json& scene, const std::string& name) {
  for (Json& o : scene["objects"]) {
    if (o["name"] == name) return o;
  }
  throw std::runtime_error("no root " + name);
}
inline Json& Child(Json& o, const std::string& name) {
  for (Json& c : o["children"]) {
    if (c["name"] == name) return c;
  }
  throw std::runtime_error("no child " + name);
}
inline Json& Spawner(Json& scene) {
  return Root(scene, "Manager")["components"][0];
}

// An enemy with the parts the code reaches by child index: body, bar with its coin label, hit centre.
inline Json Enemy(const std::string& name, bool active = false) {
  return {{"name", name},
          {"active", active},
          {"components", {{{"type", "GoblinControler"}, {"speed", 1}, {"CoinIndex", 2}}}},
          {"children",
           {{{"name", "Body"}, {"components", {{{"type", "Animator"}, {"controller", "EnemyBody"}}}}},
            {{"name", "Bar"},
             {"components", {{{"type", "Animator"}, {"controller", "EnemyBar"}}}},
             {"children", {{{"name", "Fill"}}, {{"name", "Coin"}, {"components", {{{"type", "UiText"}}}}}}}},
            {{"name", "Water"}},
            {{"name", "Centre"}}}}};
}

// A boss outside the waves, as level 4 has one, named by the spawner: the boss's numbers, waiting beyond the
// right edge of the view.
inline void AddBoss(Json& scene, const std::string& name, bool active) {
  Json boss = Enemy(name, active);
  boss["components"][0].update({{"dameGoblin", 1200}, {"CoinIndex", 40}, {"speed", 0.35}});
  boss["position"] = {10.4, 0.35};
  scene["objects"].push_back({{"name", "Bosses"}, {"children", {boss}}});
  Spawner(scene)["boss"] = "/Bosses/" + name;
}

class ContentCheckerTest : public GameTest {
 protected:
  ContentCheckerTest() : GameTest(kClean), sceneDir(FreshDataDir()) {}
  ~ContentCheckerTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(sceneDir, ignored);
  }

  // Saves the clean level after `edit` as the scene file `name` and adds it to the scenes.
  void AddEdited(const std::string& name, const std::function<void(Json&)>& edit) {
    Json scene = Json::parse(std::ifstream(kClean / "scenes" / "level3.json"));
    edit(scene);
    const auto file = sceneDir / (name + ".json");
    std::ofstream(file) << scene.dump(1);
    EXPECT_TRUE(systems->Scenes().AddSceneFile(file));
  }
  // Checks the clean level after `edit`, saved and loaded as the scene `name`.
  std::vector<std::string> CheckAs(const std::string& name, const std::function<void(Json&)>& edit,
                                   ContentChecker checker = {}) {
    AddEdited(name, edit);
    return checker.CheckScene(engine, name);
  }
  // Checks the clean level after `edit`, run as a scene file of the same name.
  std::vector<std::string> CheckEdited(const std::function<void(Json&)>& edit) {
    return CheckAs("level3", edit);
  }

  std::filesystem::path sceneDir;
};

// A broken edit of the clean level and the one line the checker gives for it; `why` says what is broken.
struct BrokenEdit {
  const char* why;
  std::function<void(Json&)> edit;
  const char* line;
};
// Shown in the test's name instead of the object's bytes.
inline void PrintTo(const BrokenEdit& c, std::ostream* os) {
  *os << c.why;
}

// A table of broken edits: each gives exactly its line.
class BrokenEditTest : public ContentCheckerTest, public ::testing::WithParamInterface<BrokenEdit> {
 protected:
  void ExpectItsLine() {
    const BrokenEdit& c = GetParam();
    EXPECT_EQ(CheckEdited(c.edit), std::vector<std::string>{c.line}) << c.why;
  }
};

// The level's audio manager as the real levels place it (the LevelAudio prefab), as a root of the scene.
inline void AddAudio(Json& scene) {
  Json audio = Json::parse(
      std::ifstream(std::filesystem::path(LANEKEEP_ASSETS_DIR) / "prefabs" / "LevelAudio.json"))["object"];
  for (auto& [field, value] : audio["components"][0].items()) {
    if (value.is_string() && field != "type") value = "/Audio/" + value.get<std::string>();
  }
  // The prefabs it places (its settings panel) come from the game's assets too, inlined.
  for (Json& child : audio["children"]) {
    if (!child.contains("prefab")) continue;
    const std::string name = child["prefab"].get<std::string>();
    child = Json::parse(
        std::ifstream(std::filesystem::path(LANEKEEP_ASSETS_DIR) / "prefabs" / (name + ".json")))["object"];
  }
  scene["objects"].push_back(audio);
}
inline Json& Audio(Json& scene) {
  return Root(scene, "Audio")["components"][0];
}

// The drop pools and the fly-text pool: an item manager with one coin and one heart, a user interface
// whose fly-text pool holds one text.
inline void AddPickupPools(Json& scene) {
  scene["objects"].push_back({{"name", "Drops"}, {"children", {{{"name", "Coin"}}, {{"name", "Heart"}}}}});
  scene["objects"].push_back(
      {{"name", "Items"},
       {"components",
        {{{"type", "ManagerItem"}, {"coinFly", {"/Drops/Coin"}}, {"heathFly", {"/Drops/Heart"}}}}}});
  scene["objects"].push_back({{"name", "FlyTexts"}, {"children", {{{"name", "Text1"}}}}});
  scene["objects"].push_back(
      {{"name", "UI"}, {"components", {{{"type", "UIManaer"}, {"flyText", "/FlyTexts"}}}}});
}

// The manager tagged "manager" with its reveal container at child 4, the ten reveal objects in gift order.
inline void AddRevealContainer(Json& scene) {
  Json& manager = Root(scene, "Manager");
  manager["tag"] = "manager";
  manager["children"] = Json::array({{{"name", "Slot0"}},
                                     {{"name", "Slot1"}},
                                     {{"name", "Slot2"}},
                                     {{"name", "Slot3"}},
                                     {{"name", "Reveals"}}});
  Json& reveals = manager["children"][4]["children"];
  for (const char* tag : {"unlockboom", "unlockfire", "unlocktulanh", "unlockgun2", "unlockgun3", "itemboom",
                          "itemfire", "itemtulanh", "itemgun2", "itemgun3"})
    reveals.push_back({{"name", tag}, {"tag", tag}, {"active", false}});
}

// A thrower with its three projectile templates and their blasts, tagged as the targets expect.
inline void AddThrower(Json& scene) {
  Json thrower = {{"name", "Thrower"}, {"children", Json::array()}};
  Json components = {{"type", "ThrowSimulation"}};
  const struct {
    const char* name;
    const char* templateField;
    const char* blastField;
    const char* tag;
  } kinds[] = {{"Bomb", "BulletBoom", "Explosion", "bumboom"},
               {"Bottle", "BulletFire", "ExplosionFire", "bumfire"},
               {"Freezer", "BulletTulanh", "ExplosionTulanh", "itemtulanh"}};
  for (const auto& kind : kinds) {
    thrower["children"].push_back({{"name", std::string(kind.name) + "Item"}, {"active", false}});
    thrower["children"].push_back(
        {{"name", std::string(kind.name) + "Blast"}, {"tag", kind.tag}, {"active", false}});
    components[kind.templateField] = "/Thrower/" + std::string(kind.name) + "Item";
    components[kind.blastField] = Json::array({"/Thrower/" + std::string(kind.name) + "Blast"});
  }
  thrower["components"] = Json::array({components});
  scene["objects"].push_back(thrower);
}

inline void RenameSpawnPoint(Json& scene, const std::string& name) {
  Child(Root(scene, "Lanes"), "P32")["name"] = name;
  Spawner(scene)["PointRandom"][2] = "/Lanes/" + name;
}

}  // namespace lanekeep::test
