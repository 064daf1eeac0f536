// Loading scenes by name on the real engine: the catalog, refusal of unknown names and bad data, lifecycle
// order at load, synchronous loads at the end of the frame, single and additive modes, objects kept across
// loads, unloading, scene files from the command line, traces and templates.
#include "platform/SceneManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SceneManagerFixture.h"
#include "platform/Engine.h"

namespace lk::test {
namespace {

// A scene enters the catalog by its file name and not by its contents: err_bad_json is listed
// although its text does not parse, and its errors appear when it is loaded.
TEST_F(SceneManagerTest, CatalogListsThePlainNamedSceneFiles) {
  const std::vector<std::string> known = manager_->KnownScenes();
  EXPECT_TRUE(std::is_sorted(known.begin(), known.end()));
  for (const char* name : {"level1", "level2", "big", "lifecycle", "err_bad_json"}) {
    EXPECT_TRUE(manager_->IsKnownScene(name)) << name;
  }
  // The dots in the name keep this file out of the catalog, and the scan says so in the log rather
  // than dropping it silently. README gives no scene either.
  EXPECT_FALSE(manager_->IsKnownScene("not.a.scene"));
  EXPECT_FALSE(manager_->IsKnownScene("README"));
  EXPECT_TRUE(log_.Contains("scenes/not.a.scene.json: skipped")) << ::testing::PrintToString(log_.Captured());
}

// Takes the three ways of loading through the same five bad names, among them a path, a name with
// its extension and the empty string. A name must match a catalog entry exactly, so "level1.json"
// is refused although level1 is known.
TEST_F(SceneManagerTest, UnknownNamesAreRefusedAndNeverOpened) {
  for (const char* name : {"level99", "../etc/passwd", "scenes/level1", "level1.json", ""}) {
    SCOPED_TRACE(name);
    log_.ClearCaptured();
    const std::string quoted = "\"" + std::string(name) + "\"";
    EXPECT_FALSE(manager_->LoadScene(name));
    EXPECT_FALSE(manager_->LoadSceneNow(name, LoadMode::Additive));
    // A refused name still yields an operation object, already done and failed before a frame has
    // run, so code that waits on it does not hang.
    auto operation = manager_->LoadSceneAsync(name);
    EXPECT_TRUE(operation->failed);
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(log_.Contains(quoted + " not loaded: it is not a known scene"))
        << ::testing::PrintToString(log_.Captured());
    // Three refusals came before this line, yet one error is held: the list describes the latest
    // attempt and does not grow from call to call.
    ASSERT_EQ(manager_->LastErrors().size(), 1u);
    EXPECT_NE(manager_->LastErrors()[0].find(quoted), std::string::npos);
  }
  // Two frames give a wrongly queued load the time to show itself before the engine is checked for
  // scenes.
  Frame();
  Frame();
  EXPECT_TRUE(engine_.Scenes().empty());
  EXPECT_EQ(manager_->ActiveSceneName(), "");
  // The search is for parts of paths, so it uses the two names that occur in no real scene path.
  // "level1" would also match the file of a known scene.
  for (const std::string& path : files_.asked) {
    EXPECT_EQ(path.find("passwd"), std::string::npos) << path;
    EXPECT_EQ(path.find("level99"), std::string::npos) << path;
  }
}

TEST_F(SceneManagerTest, EveryAwakeRunsBeforeAnyEnableAndEveryEnableBeforeAnyStart) {
  // Awake and enable have run by the time LoadSceneNow returns, without a frame. The line of A
  // already names C, which wakes last, so references between objects are in place before the first
  // Awake.
  ASSERT_TRUE(manager_->LoadSceneNow("lifecycle"));
  EXPECT_EQ(manager_->ActiveSceneName(), "lifecycle");
  // B starts inactive: neither it nor its child wakes.
  EXPECT_EQ(Lifecycle(), (std::vector<std::string>{"awake A 1 C", "awake A1 2 -", "awake C 5 A1", "enable A",
                                                   "enable A1", "enable C"}));
  // Clearing the record leaves just what the frame adds, which shows that Start waits for the
  // frame.
  Calls().clear();
  Frame();
  EXPECT_EQ(Lifecycle(), (std::vector<std::string>{"start A", "start A1", "start C"}));

  Calls().clear();
  // Activating B wakes its whole subtree inside the call, parent before child, with both Awakes
  // again ahead of the first enable.
  Find("lifecycle", "/B")->SetActive(true);
  EXPECT_EQ(Lifecycle(), (std::vector<std::string>{"awake B 3 -", "awake B1 4 -", "enable B", "enable B1"}));
}

// Follows one switch of scenes through the order of the recorded calls. IndexOf gives the position
// of an entry, or -1 when it was not recorded.
TEST_F(SceneManagerTest, LoadSceneTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  Object* l1 = Find("level1", "/L1");
  l1->AddComponent<Switcher>()->next = "level2";
  Frame();
  // Asked for in the update phase; the old scene's updates of that frame ran, then the switch.
  EXPECT_GE(IndexOf("request level2"), 0);
  // The entry directly after the request says that level2 is not loaded yet, so the request
  // returned without building the scene.
  EXPECT_EQ(IndexOf("loaded already: no"), IndexOf("request level2") + 1);
  // L1 gets its update in the frame of the request, and it is disabled before L2 wakes, so scripts
  // of the two scenes are not active side by side.
  EXPECT_LT(IndexOf("update L1"), IndexOf("disable L1"));
  EXPECT_LT(IndexOf("disable L1"), IndexOf("awake L2 0 -"));
  EXPECT_EQ(IndexOf("start L2"), -1);
  EXPECT_EQ(engine_.FindScene("level1"), nullptr);
  ASSERT_NE(engine_.FindScene("level2"), nullptr);
  EXPECT_EQ(manager_->ActiveSceneName(), "level2");

  // The new scene's scripts start in the next frame's update phase.
  Frame();
  EXPECT_GE(IndexOf("start L2"), 0);

  // Outside a frame too, the request waits for the end of the next one.
  EXPECT_TRUE(manager_->LoadScene("level1"));
  // LoadScene returned true, but that reports an accepted request and not a finished load.
  EXPECT_EQ(engine_.FindScene("level1"), nullptr);
  Frame();
  EXPECT_NE(engine_.FindScene("level1"), nullptr);
  EXPECT_EQ(engine_.FindScene("level2"), nullptr);
}

TEST_F(SceneManagerTest, SingleModeUnloadsTheOthersButKeptObjectsSurviveAndStayFirst) {
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  Object* keeper = Find("level1", "/Keeper");
  engine_.KeepAcrossLoads(*keeper);
  // Drops the calls of the first load, so that the searches below see just what the switch to
  // level2 caused.
  Calls().clear();

  ASSERT_TRUE(manager_->LoadScene("level2"));
  Frame();
  EXPECT_EQ(Objects(), (std::vector<std::string>{"Keeper", "L2"}));
  EXPECT_FALSE(keeper->IsRemoved());
  // Being kept means staying untouched: the object is not taken down and set up again during the
  // switch, so its script sees neither call.
  EXPECT_EQ(IndexOf("disable Keeper"), -1);
  EXPECT_EQ(IndexOf("destroy Keeper"), -1);
  EXPECT_GE(IndexOf("destroy L1"), 0);
  EXPECT_EQ(manager_->ActiveSceneName(), "level2");

  // Loading level1 again makes a new Keeper after the kept one.
  ASSERT_TRUE(manager_->LoadScene("level1"));
  Frame();
  // A kept object does not stand in for the one of the same name in the file, so code that keeps
  // an object and reloads its scene must expect two.
  EXPECT_EQ(Objects(), (std::vector<std::string>{"Keeper", "Keeper", "L1"}));
  // Both objects are called Keeper, so the pointer is what proves that the older one comes first.
  EXPECT_EQ(engine_.Scenes().front()->Roots().front().get(), keeper);
}

// Covers the other mode, in which the loaded scene stays and remains the active one. Unloading is
// also a request that takes effect at the end of the frame.
TEST_F(SceneManagerTest, AdditiveLoadKeepsBothAndUnloadRemovesByName) {
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  ASSERT_TRUE(manager_->LoadScene("level2", LoadMode::Additive));
  Frame();
  EXPECT_EQ(Objects(), (std::vector<std::string>{"Keeper", "L1", "L2"}));
  EXPECT_EQ(manager_->ActiveSceneName(), "level1");

  EXPECT_TRUE(manager_->UnloadScene("level1"));
  EXPECT_NE(engine_.FindScene("level1"), nullptr);  // until the end of the frame
  Frame();
  EXPECT_EQ(engine_.FindScene("level1"), nullptr);
  // Keeper goes with level1 this time, since nothing here asked for it to be kept across loads.
  EXPECT_EQ(Objects(), (std::vector<std::string>{"L2"}));
  EXPECT_GE(IndexOf("destroy L1"), 0);
  // The remaining scene takes over as the active one.
  EXPECT_EQ(manager_->ActiveSceneName(), "level2");

  // A second unload of the same scene is refused, just like one of a name that was never loaded.
  EXPECT_FALSE(manager_->UnloadScene("level1"));
  EXPECT_FALSE(manager_->UnloadScene("nothing"));
  EXPECT_TRUE(log_.Contains("unload scene \"nothing\": no such scene is loaded"));
}

// Sends three kinds of bad data (a wrong field type, broken JSON and a missing prefab) through the
// three ways of loading, and expects the running level1 to be left as it was.
TEST_F(SceneManagerTest, BadSceneIsRefusedWholeAndTheGameGoesOn) {
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  const std::vector<std::string> before = Objects();
  struct Case {
    const char* scene;
    const char* line;
  };
  const Case cases[] = {
      {"broken", "scenes/broken.json: /Bad: Recorder.value: expected a whole number"},
      {"err_bad_json", "scenes/err_bad_json.json: parse error at line 2"},
      {"err_missing_prefab", "scenes/err_missing_prefab.json: /G: prefab: no prefab named \"Goblin9\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::string summary = "scene \"" + std::string(c.scene) + "\" not loaded: 1 problem";
    // At once, at the end of a frame, and step by step.
    log_.ClearCaptured();
    EXPECT_FALSE(manager_->LoadSceneNow(c.scene));
    EXPECT_TRUE(log_.Contains(c.line)) << ::testing::PrintToString(log_.Captured());
    EXPECT_TRUE(log_.Contains(summary));
    ASSERT_EQ(manager_->LastErrors().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks a prefix and
    // lets the message go on with further detail.
    EXPECT_EQ(manager_->LastErrors()[0].rfind(c.line, 0), 0u);

    log_.ClearCaptured();
    // True here, unlike LoadSceneNow above: the name is in the catalog, so the request is
    // accepted, and the bad data shows in the log once the frame has run.
    EXPECT_TRUE(manager_->LoadScene(c.scene));
    Frame();
    EXPECT_TRUE(log_.Contains(c.line));

    log_.ClearCaptured();
    auto operation = manager_->LoadSceneAsync(c.scene);
    Frame();
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(operation->failed);
    EXPECT_TRUE(log_.Contains(c.line));

    EXPECT_EQ(Objects(), before);
    EXPECT_EQ(manager_->ActiveSceneName(), "level1");
  }
  // No object named Fine woke during the refused loads, so a scene with one bad object does not
  // come up in part.
  EXPECT_EQ(IndexOf("awake Fine 0 -"), -1);
  EXPECT_TRUE(manager_->LoadSceneNow("level2"));
  EXPECT_EQ(Objects(), (std::vector<std::string>{"L2"}));
}

TEST_F(SceneManagerTest, SceneFileFromTheCommandLineIsKnownByItsPlainBaseName) {
  // mkdtemp needs the six X at the end and overwrites them in place, which is why the path is held
  // in a string that can be changed.
  std::string pattern = (fs::temp_directory_path() / "lanekeep-scenes-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the manager reads the file.
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("my level.json", R"({"objects": [{"name": "Custom"}]})");
  write("level1.json", R"({"objects": [{"name": "Override"}]})");
  write("level.1.json", R"({"objects": []})");
  write("bad-one.json", R"({"objects": [{"name": "X", "activ": true}]})");

  EXPECT_TRUE(manager_->AddSceneFile(dir / "my level.json"));
  EXPECT_TRUE(manager_->IsKnownScene("my level"));
  ASSERT_TRUE(manager_->LoadSceneNow("my level"));
  EXPECT_EQ(Objects(), (std::vector<std::string>{"Custom"}));
  EXPECT_EQ(manager_->ActiveSceneName(), "my level");

  // The scene name is the file name without its last extension, here "level.1", and the remaining
  // dot makes it unfit. The file exists, so the name alone is the reason.
  EXPECT_FALSE(manager_->AddSceneFile(dir / "level.1.json"));
  EXPECT_TRUE(log_.Contains("\"level.1\" is not a plain scene name"));
  EXPECT_FALSE(manager_->AddSceneFile(dir / "missing.json"));
  EXPECT_TRUE(log_.Contains("missing.json: not added as a scene: no such file"));
  EXPECT_FALSE(manager_->IsKnownScene("level.1"));
  EXPECT_FALSE(manager_->IsKnownScene("missing"));

  // Errors name the file as it was given.
  ASSERT_TRUE(manager_->AddSceneFile(dir / "bad-one.json"));
  // Adding the file succeeded because its contents are not judged at that point; the misspelt key
  // comes out at the load.
  EXPECT_FALSE(manager_->LoadSceneNow("bad-one"));
  ASSERT_EQ(manager_->LastErrors().size(), 1u);
  EXPECT_EQ(manager_->LastErrors()[0], (dir / "bad-one.json").string() + ": /X: activ: unknown key");

  // A file named on the command line wins over the assets' scene of that name, also after a rescan.
  ASSERT_TRUE(manager_->AddSceneFile(dir / "level1.json"));
  manager_->ScanCatalog();
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  EXPECT_EQ(Objects(), (std::vector<std::string>{"Override"}));
  fs::remove_all(dir);
}

TEST_F(SceneManagerTest, TracesLoadsActivationsAndUnloads) {
  std::vector<std::string> lines;
  engine_.SetTraceSink([&](std::string_view line) {
    const std::string text(line);
    // Keeps the lines about scenes and cuts the time stamp, which ends in "] ", so that the
    // expected list does not depend on game time.
    if (text.find("scene") != std::string::npos) lines.push_back(text.substr(text.find("] ") + 2));
  });
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  ASSERT_TRUE(manager_->LoadScene("level2"));
  Frame();
  ASSERT_TRUE(manager_->LoadScene("level1", LoadMode::Additive));
  Frame();
  ASSERT_TRUE(manager_->UnloadScene("level1"));
  Frame();
  // In a single load the new scene's load line comes before the old one's unload. An additive load
  // also ends with "active", although ActiveSceneName stays with the scene loaded first, so that
  // word does not announce a change of the active scene.
  EXPECT_EQ(lines, (std::vector<std::string>{"load scene level1 (single)", "scene level1 active",
                                             "load scene level2 (single)", "unload scene level1",
                                             "scene level2 active", "load scene level1 (additive)",
                                             "scene level1 active", "unload scene level1"}));
}

TEST_F(SceneManagerTest, TemplatesByNameAndAManagerGoneBeforeTheEngine) {
  Object* row = manager_->PrefabTemplate("Row");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ChildCount(), 9u);
  // A template is a built object tree that belongs to no scene, and asking again by name gives the
  // same object.
  EXPECT_EQ(row->GetScene(), nullptr);
  EXPECT_EQ(manager_->PrefabTemplate("Row"), row);
  EXPECT_EQ(manager_->PrefabTemplate("../Row"), nullptr);
  EXPECT_TRUE(log_.Contains("not a plain prefab name"));

  // Leaves a request waiting on purpose, so that the manager goes away with work still due at the
  // end of the frame.
  ASSERT_TRUE(manager_->LoadScene("level1"));
  manager_.reset();
  EXPECT_EQ(engine_.GetSceneManager(), nullptr);
  Frame();  // the end-of-frame hook outlives the manager and does nothing
  EXPECT_TRUE(engine_.Scenes().empty());
}

}  // namespace
}  // namespace lk::test
