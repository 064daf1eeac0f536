// Loading scenes by name on the real engine: the catalog, refusal of unknown names and bad data, lifecycle
// order at load, synchronous loads at the end of the frame, single and additive modes, objects kept across
// loads, unloading, asynchronous loads with progress and held activation, and routines waiting on a load.
#include "platform/SceneManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// Every lifecycle call of the test scripts, in the order they happened.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

struct Recorder : Component {
  int value = 0;
  Ref<Object> partner;

  const std::string& Name() const { return GetObject().Name(); }
  void Awake() override {
    // Shows that the file's values, references included, are in place before the first callback.
    Calls().push_back("awake " + Name() + " " + std::to_string(value) + " " +
                      (partner ? partner->Name() : std::string("-")));
  }
  void OnEnable() override { Calls().push_back("enable " + Name()); }
  void Start() override { Calls().push_back("start " + Name()); }
  void Update() override { Calls().push_back("update " + Name()); }
  void OnDisable() override { Calls().push_back("disable " + Name()); }
  void OnDestroy() override { Calls().push_back("destroy " + Name()); }

  static void Describe(TypeBuilder<Recorder>& b) {
    b.Field("value", &Recorder::value).Field("partner", &Recorder::partner);
  }
};

// Asks for a scene in its update, as a menu button's script would.
struct Switcher : Component {
  std::string next;
  void Update() override {
    if (next.empty()) return;
    SceneManager& scenes = *GetEngine().GetSceneManager();
    Calls().push_back("request " + next);
    scenes.LoadScene(next);
    Calls().push_back(std::string("loaded already: ") + (GetEngine().FindScene(next) ? "yes" : "no"));
    next.clear();
  }
};

struct Waiter : Component {
  std::uint64_t resumedFrame = 0;
  bool sawScene = false;
  Routine Wait(std::shared_ptr<AsyncOperation> operation, std::string scene) {
    co_await operation;
    resumedFrame = GetEngine().GetTime().frameCount;
    sawScene = GetEngine().FindScene(scene) != nullptr;
  }
};

// The native file layer, noting every path asked for.
class RecordingFiles : public FileLayer {
 public:
  std::optional<std::string> ReadFile(const fs::path& path) override {
    asked.push_back(path.string());
    return native_.ReadFile(path);
  }
  bool Exists(const fs::path& path) override {
    asked.push_back(path.string());
    return native_.Exists(path);
  }
  bool WriteFileAtomic(const fs::path& path, std::string_view data, std::string* error) override {
    return native_.WriteFileAtomic(path, data, error);
  }
  bool Rename(const fs::path& from, const fs::path& to, std::string* error) override {
    return native_.Rename(from, to, error);
  }
  bool CreateDirectories(const fs::path& dir, std::string* error) override {
    return native_.CreateDirectories(dir, error);
  }
  std::vector<std::string> ListFiles(const fs::path& dir, std::string_view extension) override {
    asked.push_back(dir.string());
    return native_.ListFiles(dir, extension);
  }

  std::vector<std::string> asked;

 private:
  NativeFileLayer native_;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() : engine_(log_) {
    log_.SetSink(nullptr);
    log_.SetCapture(true);
    engine_.Types().Register<Recorder>("Recorder");
    engine_.Types().Register<Switcher>("Switcher");
    engine_.Types().Register<Waiter>("Waiter");
    manager_ = std::make_unique<SceneManager>(engine_, files_, LANEKEEP_FIXTURES_DIR);
    Calls().clear();
  }

  void Frame() { engine_.Frame(1.0f / 60.0f); }

  // Every object of every scene in scene order.
  std::vector<std::string> Objects() const {
    std::vector<std::string> names;
    engine_.ForEachObject([&](Object& o) {
      if (!o.IsRemoved()) names.push_back(o.Name());
    });
    return names;
  }

  Object* Find(const std::string& scene, const std::string& path) const {
    Scene* s = engine_.FindScene(scene);
    return s ? s->Find(path) : nullptr;
  }

  // The calls without the per-frame updates.
  static std::vector<std::string> Lifecycle() {
    std::vector<std::string> out;
    for (const auto& call : Calls()) {
      if (call.rfind("update ", 0) != 0) out.push_back(call);
    }
    return out;
  }

  static std::ptrdiff_t IndexOf(const std::string& call) {
    const auto& calls = Calls();
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : it - calls.begin();
  }

  Log log_;
  RecordingFiles files_;
  Engine engine_;
  std::unique_ptr<SceneManager> manager_;
};

TEST_F(SceneManagerTest, CatalogListsThePlainNamedSceneFiles) {
  const std::vector<std::string> known = manager_->KnownScenes();
  EXPECT_TRUE(std::is_sorted(known.begin(), known.end()));
  for (const char* name : {"level1", "level2", "big", "lifecycle", "err_bad_json"}) {
    EXPECT_TRUE(manager_->IsKnownScene(name)) << name;
  }
  EXPECT_FALSE(manager_->IsKnownScene("not.a.scene"));
  EXPECT_FALSE(manager_->IsKnownScene("README"));
  EXPECT_TRUE(log_.Contains("scenes/not.a.scene.json: skipped")) << ::testing::PrintToString(log_.Captured());
}

TEST_F(SceneManagerTest, UnknownNamesAreRefusedAndNeverOpened) {
  for (const char* name : {"level99", "../etc/passwd", "scenes/level1", "level1.json", ""}) {
    SCOPED_TRACE(name);
    log_.ClearCaptured();
    const std::string quoted = "\"" + std::string(name) + "\"";
    EXPECT_FALSE(manager_->LoadScene(name));
    EXPECT_FALSE(manager_->LoadSceneNow(name, LoadMode::Additive));
    auto operation = manager_->LoadSceneAsync(name);
    EXPECT_TRUE(operation->failed);
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(log_.Contains(quoted + " not loaded: it is not a known scene"))
        << ::testing::PrintToString(log_.Captured());
    ASSERT_EQ(manager_->LastErrors().size(), 1u);
    EXPECT_NE(manager_->LastErrors()[0].find(quoted), std::string::npos);
  }
  Frame();
  Frame();
  EXPECT_TRUE(engine_.Scenes().empty());
  EXPECT_EQ(manager_->ActiveSceneName(), "");
  for (const std::string& path : files_.asked) {
    EXPECT_EQ(path.find("passwd"), std::string::npos) << path;
    EXPECT_EQ(path.find("level99"), std::string::npos) << path;
  }
}

TEST_F(SceneManagerTest, EveryAwakeRunsBeforeAnyEnableAndEveryEnableBeforeAnyStart) {
  ASSERT_TRUE(manager_->LoadSceneNow("lifecycle"));
  EXPECT_EQ(manager_->ActiveSceneName(), "lifecycle");
  // B starts inactive: neither it nor its child wakes.
  EXPECT_EQ(Lifecycle(), (std::vector<std::string>{"awake A 1 C", "awake A1 2 -", "awake C 5 A1", "enable A",
                                                   "enable A1", "enable C"}));
  Calls().clear();
  Frame();
  EXPECT_EQ(Lifecycle(), (std::vector<std::string>{"start A", "start A1", "start C"}));

  Calls().clear();
  Find("lifecycle", "/B")->SetActive(true);
  EXPECT_EQ(Lifecycle(), (std::vector<std::string>{"awake B 3 -", "awake B1 4 -", "enable B", "enable B1"}));
}

TEST_F(SceneManagerTest, LoadSceneTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  Object* l1 = Find("level1", "/L1");
  l1->AddComponent<Switcher>()->next = "level2";
  Frame();
  // Asked for in the update phase; the old scene's updates of that frame ran, then the switch.
  EXPECT_GE(IndexOf("request level2"), 0);
  EXPECT_EQ(IndexOf("loaded already: no"), IndexOf("request level2") + 1);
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
  EXPECT_EQ(engine_.FindScene("level1"), nullptr);
  Frame();
  EXPECT_NE(engine_.FindScene("level1"), nullptr);
  EXPECT_EQ(engine_.FindScene("level2"), nullptr);
}

TEST_F(SceneManagerTest, SingleModeUnloadsTheOthersButKeptObjectsSurviveAndStayFirst) {
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  Object* keeper = Find("level1", "/Keeper");
  engine_.KeepAcrossLoads(*keeper);
  Calls().clear();

  ASSERT_TRUE(manager_->LoadScene("level2"));
  Frame();
  EXPECT_EQ(Objects(), (std::vector<std::string>{"Keeper", "L2"}));
  EXPECT_FALSE(keeper->IsRemoved());
  EXPECT_EQ(IndexOf("disable Keeper"), -1);
  EXPECT_EQ(IndexOf("destroy Keeper"), -1);
  EXPECT_GE(IndexOf("destroy L1"), 0);
  EXPECT_EQ(manager_->ActiveSceneName(), "level2");

  // Loading level1 again makes a new Keeper after the kept one.
  ASSERT_TRUE(manager_->LoadScene("level1"));
  Frame();
  EXPECT_EQ(Objects(), (std::vector<std::string>{"Keeper", "Keeper", "L1"}));
  EXPECT_EQ(engine_.Scenes().front()->Roots().front().get(), keeper);
}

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
  EXPECT_EQ(Objects(), (std::vector<std::string>{"L2"}));
  EXPECT_GE(IndexOf("destroy L1"), 0);
  // The remaining scene takes over as the active one.
  EXPECT_EQ(manager_->ActiveSceneName(), "level2");

  EXPECT_FALSE(manager_->UnloadScene("level1"));
  EXPECT_FALSE(manager_->UnloadScene("nothing"));
  EXPECT_TRUE(log_.Contains("unload scene \"nothing\": no such scene is loaded"));
}

TEST_F(SceneManagerTest, AsyncProgressRisesToNinetyHoldsUntilAllowedThenIsDone) {
  manager_->SetBackgroundPriority(LoadPriority::Low);
  EXPECT_EQ(manager_->BackgroundPriority(), LoadPriority::Low);
  ASSERT_TRUE(manager_->LoadSceneNow("level2"));
  auto operation = manager_->LoadSceneAsync("big");
  operation->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(operation->progress, 0.0f);

  // 60 objects (six copies of a ten-object prefab), 25 a frame at low priority.
  std::vector<float> progress;
  for (int frame = 0; frame < 6; ++frame) {
    Frame();
    progress.push_back(operation->progress);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(engine_.FindScene("big"), nullptr);
  }
  const float ninety = 0.9f;
  EXPECT_FLOAT_EQ(progress[0], ninety * 25.0f / 60.0f);
  EXPECT_FLOAT_EQ(progress[1], ninety * 50.0f / 60.0f);
  for (int i = 2; i < 6; ++i)
    EXPECT_FLOAT_EQ(progress[i], ninety) << i;
  EXPECT_EQ(manager_->ActiveSceneName(), "level2");

  operation->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(operation->isDone);
  EXPECT_FALSE(operation->failed);
  EXPECT_FLOAT_EQ(operation->progress, 1.0f);
  EXPECT_EQ(Objects().size(), 60u);
  EXPECT_EQ(engine_.FindScene("level2"), nullptr);
  EXPECT_EQ(manager_->ActiveSceneName(), "big");
}

TEST_F(SceneManagerTest, PriorityChoosesHowManyObjectsAFrameBuilds) {
  EXPECT_EQ(SceneManager::ObjectsPerFrame(LoadPriority::Low), 25);
  EXPECT_EQ(SceneManager::ObjectsPerFrame(LoadPriority::BelowNormal), 50);
  EXPECT_EQ(SceneManager::ObjectsPerFrame(LoadPriority::Normal), 100);
  EXPECT_EQ(SceneManager::ObjectsPerFrame(LoadPriority::High), 400);
  EXPECT_EQ(manager_->BackgroundPriority(), LoadPriority::Normal);

  // Normal priority builds all 60 objects in the first frame and activates at its end; additive keeps
  // the active scene.
  ASSERT_TRUE(manager_->LoadSceneNow("level2"));
  auto operation = manager_->LoadSceneAsync("big", LoadMode::Additive);
  Frame();
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(Objects().size(), 61u);
  EXPECT_EQ(manager_->ActiveSceneName(), "level2");
}

TEST_F(SceneManagerTest, RoutineWaitingForALoadResumesTheFrameAfterActivation) {
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  std::shared_ptr<Object> holder = engine_.CreateObject("Loader");
  engine_.AddToScene(engine_.KeptScene(), holder);
  auto* waiter = holder->AddComponent<Waiter>();
  auto operation = manager_->LoadSceneAsync("level2");
  operation->allowSceneActivation = false;
  waiter->StartRoutine(waiter->Wait(operation, "level2"));

  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(waiter->resumedFrame, 0u);
  EXPECT_NE(engine_.FindScene("level1"), nullptr);

  operation->allowSceneActivation = true;
  Frame();
  const std::uint64_t activated = engine_.GetTime().frameCount;
  ASSERT_TRUE(operation->isDone);
  EXPECT_EQ(waiter->resumedFrame, 0u);
  Frame();
  EXPECT_EQ(waiter->resumedFrame, activated + 1);
  EXPECT_TRUE(waiter->sawScene);
}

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
    EXPECT_EQ(manager_->LastErrors()[0].rfind(c.line, 0), 0u);

    log_.ClearCaptured();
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
  EXPECT_EQ(IndexOf("awake Fine 0 -"), -1);
  EXPECT_TRUE(manager_->LoadSceneNow("level2"));
  EXPECT_EQ(Objects(), (std::vector<std::string>{"L2"}));
}

TEST_F(SceneManagerTest, SceneFileFromTheCommandLineIsKnownByItsPlainBaseName) {
  std::string pattern = (fs::temp_directory_path() / "lanekeep-scenes-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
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

  EXPECT_FALSE(manager_->AddSceneFile(dir / "level.1.json"));
  EXPECT_TRUE(log_.Contains("\"level.1\" is not a plain scene name"));
  EXPECT_FALSE(manager_->AddSceneFile(dir / "missing.json"));
  EXPECT_TRUE(log_.Contains("missing.json: not added as a scene: no such file"));
  EXPECT_FALSE(manager_->IsKnownScene("level.1"));
  EXPECT_FALSE(manager_->IsKnownScene("missing"));

  // Errors name the file as it was given.
  ASSERT_TRUE(manager_->AddSceneFile(dir / "bad-one.json"));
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
    if (text.find("scene") != std::string::npos) lines.push_back(text.substr(text.find("] ") + 2));
  });
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  ASSERT_TRUE(manager_->LoadScene("level2"));
  Frame();
  ASSERT_TRUE(manager_->LoadScene("level1", LoadMode::Additive));
  Frame();
  ASSERT_TRUE(manager_->UnloadScene("level1"));
  Frame();
  EXPECT_EQ(lines, (std::vector<std::string>{"load scene level1 (single)", "scene level1 active",
                                             "load scene level2 (single)", "unload scene level1",
                                             "scene level2 active", "load scene level1 (additive)",
                                             "scene level1 active", "unload scene level1"}));
}

TEST_F(SceneManagerTest, TemplatesByNameAndAManagerGoneBeforeTheEngine) {
  Object* row = manager_->PrefabTemplate("Row");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ChildCount(), 9u);
  EXPECT_EQ(row->GetScene(), nullptr);
  EXPECT_EQ(manager_->PrefabTemplate("Row"), row);
  EXPECT_EQ(manager_->PrefabTemplate("../Row"), nullptr);
  EXPECT_TRUE(log_.Contains("not a plain prefab name"));

  ASSERT_TRUE(manager_->LoadScene("level1"));
  manager_.reset();
  EXPECT_EQ(engine_.GetSceneManager(), nullptr);
  Frame();  // the end-of-frame hook outlives the manager and does nothing
  EXPECT_TRUE(engine_.Scenes().empty());
}

}  // namespace
}  // namespace lk
