/*
 * Checks the JSON that a dump makes of an engine's scenes: its order, its number format and what
 * it leaves out. BuildArena makes a small tree with a scaled parent and an inactive branch, and
 * the tests change it and read it back through Entry and Paths. Both of these take a new dump on
 * each call, so they see the state of that moment. The fixture registers the component types
 * first, as the dump gets field names and values from their registration.
 */
#include "platform/SceneDump.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/FileLayer.h"

namespace lk::test {
namespace {

// A script with one field of each common kind, to see them in the dump.
class Walker : public Component {
 public:
  // The order of these calls is the order of the fields in the dump, which a test below compares
  // as text. The member is called friendObject because friend is a C++ keyword.
  static void Describe(TypeBuilder<Walker>& t) {
    t.Field("speed", &Walker::speed).Field("steps", &Walker::steps).Field("label", &Walker::label);
    t.Field("goal", &Walker::goal).Field("friend", &Walker::friendObject).Field("tint", &Walker::tint);
  }
  float speed = 0.1f;
  int steps = 3;
  std::string label = "walker";
  glm::vec3 goal{1.5f, -2.0f, 0.25f};
  Ref<Object> friendObject;
  glm::vec4 tint{1.0f, 0.5f, 0.0f, 1.0f};
};

// A field that takes the name of a key every component has.
class Impostor : public Component {
 public:
  static void Describe(TypeBuilder<Impostor>& t) { t.Field("type", &Impostor::type); }
  std::string type = "not the type";
};

class SceneDumpTest : public EngineTest {
 protected:
  SceneDumpTest() {
    engine.Types().Register<Walker>("Walker");
    engine.Types().Register<Impostor>("Impostor");
  }

  // The dumped object at `path` in the named scene; fails the test when it is missing.
  nlohmann::ordered_json Entry(const std::string& scene, const std::string& path) {
    const auto dump = DumpScenes(engine);
    for (const auto& s : dump["scenes"]) {
      if (s["name"] != scene) continue;
      for (const auto& o : s["objects"]) {
        if (o["path"] == path) return o;
      }
    }
    // Marks the test as failed without stopping it; the caller goes on with a null value.
    ADD_FAILURE() << "no object " << path << " in scene " << scene;
    return {};
  }

  // A scene that is not there gives an empty list and no failure, unlike Entry.
  std::vector<std::string> Paths(const std::string& scene) {
    std::vector<std::string> paths;
    const auto dump = DumpScenes(engine);
    for (const auto& s : dump["scenes"]) {
      if (s["name"] != scene) continue;
      for (const auto& o : s["objects"])
        paths.push_back(o["path"].get<std::string>());
    }
    return paths;
  }

  // Base (scale 2, at 1,2,0) > Arm (local 0.5,0,0) > Hand (local 0,1,0); Hidden (inactive) > Inside.
  void BuildArena() {
    auto base = engine.CreateObject("Base");
    base->SetTag("Player");
    base->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    base->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto arm = engine.CreateObject("Arm");
    arm->GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    // The local position set before stays as it is: the arm ends up at 1 + 0.5 * 2 = 2 on the x
    // axis, not at 0.5.
    arm->SetParent(base.get());
    auto hand = engine.CreateObject("Hand");
    hand->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    hand->SetParent(arm.get());
    // The object owns the component; this pointer lets tests change its fields later.
    walker = hand->AddComponent<Walker>();
    auto hidden = engine.CreateObject("Hidden");
    hidden->SetActive(false);
    auto inside = engine.CreateObject("Inside");
    inside->SetParent(hidden.get());
    // Only the roots are handed over; the others come in through their parents.
    Scene& arena = engine.AddScene("arena", {base, hidden});
    engine.SetActiveScene(&arena);
  }

  Walker* walker = nullptr;
};

TEST_F(SceneDumpTest, ListsObjectsDepthFirstWithWorldPositionsThroughTheirParents) {
  BuildArena();
  EXPECT_EQ(Paths("arena"),
            (std::vector<std::string>{"/Base", "/Base/Arm", "/Base/Arm/Hand", "/Hidden", "/Hidden/Inside"}));
  struct Case {
    const char* path;
    std::vector<double> position;
  };
  // The hand has scale 1 and so has the arm, but the base's scale reaches down to it: 2 + 1 * 2 =
  // 4 on the y axis.
  const Case cases[] = {
      {"/Base", {1, 2, 0}},
      {"/Base/Arm", {2, 2, 0}},  // 0.5 scaled by 2
      {"/Base/Arm/Hand", {2, 4, 0}},
      {"/Hidden/Inside", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Exact comparison is fine here, since these positions and the steps to them are exact in
    // binary.
    EXPECT_EQ(Entry("arena", c.path)["position"].get<std::vector<double>>(), c.position) << c.path;
  }
  const auto base = Entry("arena", "/Base");
  EXPECT_EQ(base["name"], "Base");
  EXPECT_EQ(base["tag"], "Player");
}

TEST_F(SceneDumpTest, ShowsTheOwnActiveFlagApartFromActivityInTheHierarchy) {
  BuildArena();
  struct Case {
    const char* path;
    bool active;
    bool inHierarchy;
  };
  const Case cases[] = {
      {"/Base/Arm", true, true},
      {"/Hidden", false, false},
      {"/Hidden/Inside", true, false},  // its own flag is on; its parent keeps it inactive
  };
  for (const Case& c : cases) {
    const auto entry = Entry("arena", c.path);
    EXPECT_EQ(entry["active"], c.active) << c.path;
    EXPECT_EQ(entry["activeInHierarchy"], c.inHierarchy) << c.path;
  }
}

TEST_F(SceneDumpTest, WritesEveryRegisteredFieldOfAComponentUnderItsName) {
  BuildArena();
  walker->speed = 2.75f;
  walker->friendObject = MakeRef(engine.ActiveScene()->Find("/Hidden/Inside"));
  walker->SetEnabled(false);
  const auto component = Entry("arena", "/Base/Arm/Hand")["components"].at(0);
  // Comparing the whole text also fixes the order of the keys: type and enabled first, then the
  // fields as registered. A reference is written as the path of its object.
  EXPECT_EQ(component.dump(),
            R"({"type":"Walker","enabled":false,"speed":2.75,"steps":3,"label":"walker",)"
            R"("goal":[1.5,-2.0,0.25],"friend":"/Hidden/Inside","tint":[1.0,0.5,0.0,1.0]})");
}

TEST_F(SceneDumpTest, WritesFloatsInTheirShortestFloatForm) {
  BuildArena();
  walker->speed = 0.1f;
  walker->goal = {0.3f, 1e-7f, -1.1f};
  const std::string text = SceneDumpText(engine);
  // 0.1f widened to double would print as 0.10000000149011612, so the float has to be written by
  // its own shortest form.
  EXPECT_NE(text.find("\"speed\": 0.1,"), std::string::npos) << text;
  const auto goal = Entry("arena", "/Base/Arm/Hand")["components"][0]["goal"];
  EXPECT_EQ(goal.dump(), "[0.3,1e-07,-1.1]");
}

TEST_F(SceneDumpTest, NonFiniteNumbersBecomeNull) {
  BuildArena();
  // JSON has no way to write infinity or NaN. One case is a component field and the other a number
  // inside a list, where null must keep the place of the number.
  walker->speed = std::numeric_limits<float>::infinity();
  engine.ActiveScene()->Find("/Base")->GetTransform().SetLocalPosition({std::nanf(""), 0.0f, 0.0f});
  EXPECT_TRUE(Entry("arena", "/Base/Arm/Hand")["components"][0]["speed"].is_null());
  EXPECT_TRUE(Entry("arena", "/Base")["position"][0].is_null());
}

TEST_F(SceneDumpTest, AFieldNamedLikeAComponentKeyDoesNotReplaceIt) {
  BuildArena();
  engine.ActiveScene()->Find("/Base")->AddComponent<Impostor>();
  const auto component = Entry("arena", "/Base")["components"].at(0);
  // The component has a field called "type" with a text of its own; the real type name must win,
  // or a reader could not tell what the component is.
  EXPECT_EQ(component["type"], "Impostor");
}

TEST_F(SceneDumpTest, HeaderCarriesFrameGameTimeAndTheActiveScene) {
  // With no scenes loaded the keys are still there, with null for the active scene and an empty
  // list.
  EXPECT_EQ(DumpScenes(engine).dump(), R"({"frame":0,"time":0.0,"activeScene":null,"scenes":[]})");
  BuildArena();
  // Keeps the cap on frame time from shortening the 0.25 s steps; three of them give exactly 0.75.
  engine.GetTime().maxDeltaTime = 1.0f;
  Frames(3, 0.25f);
  const auto dump = DumpScenes(engine);
  EXPECT_EQ(dump["frame"], 3);
  EXPECT_EQ(dump["time"], 0.75);
  EXPECT_EQ(dump["activeScene"], "arena");
}

TEST_F(SceneDumpTest, ScenesComeInLoadOrderAndRemovedObjectsAreLeftOut) {
  BuildArena();
  engine.AddScene("overlay", {engine.CreateObject("Panel")});
  engine.ActiveScene()->Find("/Base/Arm")->Remove();  // not flushed yet: still in the tree, but gone
  std::vector<std::string> names;
  const auto dump = DumpScenes(engine);
  for (const auto& s : dump["scenes"])
    names.push_back(s["name"].get<std::string>());
  EXPECT_EQ(names, (std::vector<std::string>{"arena", "overlay"}));
  // The hand is missing too: leaving out a removed object leaves out what is below it.
  EXPECT_EQ(Paths("arena"), (std::vector<std::string>{"/Base", "/Hidden", "/Hidden/Inside"}));
  EXPECT_EQ(Paths("overlay"), std::vector<std::string>{"/Panel"});
}

TEST_F(SceneDumpTest, TheSameStateGivesTheSameBytes) {
  BuildArena();
  const std::string first = SceneDumpText(engine);
  EXPECT_EQ(first, SceneDumpText(engine));
  EXPECT_EQ(first.back(), '\n');
  // Keys keep the documented order rather than an alphabetical one.
  EXPECT_LT(first.find("\"frame\""), first.find("\"activeScene\""));
  // Looks for the name together with its value, because the scene has a "name" key of its own that
  // comes earlier in the text.
  EXPECT_LT(first.find("\"path\""), first.find("\"name\": \"Base\""));
}

TEST_F(SceneDumpTest, WritesTheFileThroughTheFileLayer) {
  BuildArena();
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("scenedump-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  NativeFileLayer files;
  std::string error;
  ASSERT_TRUE(WriteSceneDump(engine, files, dir / "dump.json", &error)) << error;
  // A file that cannot be read turns into an empty text here and fails the comparison, rather than
  // being read through an empty optional.
  EXPECT_EQ(files.ReadFile(dir / "dump.json").value_or(""), SceneDumpText(engine));
  // The parent folder does not exist and is not made for the dump; the write fails and says why in
  // error.
  EXPECT_FALSE(WriteSceneDump(engine, files, dir / "missing" / "dump.json", &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lk::test
