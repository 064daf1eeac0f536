// A scene read ahead on a worker: the build that takes the document makes the same scene, the same errors
// and the same frames as one that reads its file itself; a read-ahead of another scene, or of a file changed
// since, is not used; and the worker is gone with its manager.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FolderFixture.h"
#include "SceneManagerFixture.h"
#include "platform/AsyncOperation.h"
#include "platform/Engine.h"
#include "platform/SceneDump.h"
#include "platform/SceneManager.h"

namespace lk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The native layer, with every read taking a while: the build's first step then comes before the worker
// is done and must wait for it.
class SlowFiles : public NativeFileLayer {
 public:
  using NativeFileLayer::ReadFile;
  std::optional<std::string> ReadFile(const fs::path& path, std::size_t maxBytes,
                                      std::string* error) override {
    if (delay > 0ms) std::this_thread::sleep_for(delay);
    return NativeFileLayer::ReadFile(path, maxBytes, error);
  }
  std::chrono::milliseconds delay{0};
};

// A file layer whose reads note what they read without a lock: not to be read from another thread.
class NotingFiles : public NativeFileLayer {
 public:
  using NativeFileLayer::ReadFile;
  std::optional<std::string> ReadFile(const fs::path& path, std::size_t maxBytes,
                                      std::string* error) override {
    asked.push_back(path.string());
    return NativeFileLayer::ReadFile(path, maxBytes, error);
  }
  bool ReadsFromAnyThread() const override { return false; }
  std::vector<std::string> asked;
};

// The threads of this process, as Linux lists them.
std::size_t ThreadCount() {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++count;
  }
  return count;
}

const char* const kRowPrefab = R"({"object": {"name": "Row", "components": [{"type": "Recorder", "value": 3}],
  "children": [{"name": "Cell 1"}, {"name": "Cell 2"}, {"name": "Cell 3"}]}})";

// Two roots pointing at each other and eight prefab copies, one with its own value: 34 objects, two
// frames' worth at low priority.
const char* const kCastle = R"({"objects": [
  {"name": "Gate", "components": [{"type": "Recorder", "value": 7, "partner": "Tower"}]},
  {"name": "Tower", "tag": "Finish", "position": [2, 3], "components": [{"type": "Recorder", "partner": "Gate"}]},
  {"prefab": "Row", "name": "Row 1"}, {"prefab": "Row", "name": "Row 2"},
  {"prefab": "Row", "name": "Row 3", "components": [{"type": "Recorder", "value": 9}]},
  {"prefab": "Row", "name": "Row 4"}, {"prefab": "Row", "name": "Row 5"}, {"prefab": "Row", "name": "Row 6"},
  {"prefab": "Row", "name": "Row 7"}, {"prefab": "Row", "name": "Row 8"}]})";

const char* const kField =
    R"({"objects": [{"name": "Field", "components": [{"type": "Recorder", "value": 1}]}]})";

class ReadAheadTest : public FolderTest {
 protected:
  ReadAheadTest() : FolderTest("readahead") {}

  void SetUp() override {
    FolderTest::SetUp();
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "prefabs");
    Write("prefabs/Row.json", kRowPrefab);
    Write("scenes/castle.json", kCastle);
    Write("scenes/field.json", kField);
    Write("scenes/torn.json", R"({"objects": [{"name": "Gate", )");
    Write("scenes/flat.json", R"([1, 2, 3])");
    Write("scenes/faulty.json", R"({"objects": [{"name": "A", "components": [{"type": "Nothing"}]}]})");
    Calls().clear();
  }

  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << text;
  }

  // An engine and a manager over the folder, on a file layer of the test's choice.
  struct World {
    explicit World(FileLayer& files, const fs::path& dir) : engine(log) {
      log.SetSink(nullptr);
      log.SetCapture(true);
      engine.Types().Register<Recorder>("Recorder");
      manager = std::make_unique<SceneManager>(engine, files, dir);
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }
    Log log;
    Engine engine;
    std::unique_ptr<SceneManager> manager;
  };

  // What a load shows from outside: the progress of every frame until it is done, the log, the errors and
  // the scene it made.
  struct Outcome {
    std::vector<float> progress;
    bool failed = false;
    std::vector<std::string> log;
    std::vector<std::string> errors;
    std::string dump;
    SceneManager::ReadAheadCounts counts;
  };

  // Loads `scene` asynchronously at low priority; with `readAhead`, after reading it ahead `framesBefore`
  // frames earlier.
  Outcome Load(FileLayer& files, const std::string& scene, bool readAhead, int framesBefore) {
    World world(files, dir_);
    world.manager->SetBackgroundPriority(LoadPriority::Low);
    if (readAhead) {
      EXPECT_TRUE(world.manager->ReadAhead(scene));
    }
    for (int frame = 0; frame < framesBefore; ++frame)
      world.Frame();
    Outcome out;
    std::shared_ptr<AsyncOperation> operation = world.manager->LoadSceneAsync(scene);
    for (int frame = 0; frame < 20 && !operation->isDone; ++frame) {
      world.Frame();
      out.progress.push_back(operation->progress);
    }
    EXPECT_TRUE(operation->isDone);
    out.failed = operation->failed;
    out.log = world.log.Captured();
    out.errors = world.manager->LastErrors();
    out.dump = SceneDumpText(world.engine);
    out.counts = world.manager->ReadAheadStats();
    return out;
  }
};

TEST_F(ReadAheadTest, BuildFromTheDocumentReadAheadIsTheBuildFromTheFile) {
  struct Case {
    const char* scene;
    bool failed;
  };
  // Bad JSON, a document that is not an object and an unknown component type fail in the first step, the
  // last while building.
  const Case cases[] = {
      {"castle", false}, {"field", false}, {"torn", true}, {"flat", true}, {"faulty", true}};
  SlowFiles files;
  for (const Case& c : cases) {
    // Done well ahead, in the same frame as the load, and with a worker slower than the first step.
    for (const auto& [framesBefore, delay] : {std::pair{3, 0ms}, {0, 0ms}, {0, 60ms}}) {
      SCOPED_TRACE(std::string(c.scene) + ", " + std::to_string(framesBefore) + " frames before, " +
                   std::to_string(delay.count()) + " ms a read");
      const Outcome plain = Load(files, c.scene, false, framesBefore);
      EXPECT_EQ(plain.failed, c.failed);
      EXPECT_EQ(plain.counts.read, 0);
      if (c.failed) {
        EXPECT_FALSE(plain.errors.empty());
      } else {
        EXPECT_NE(plain.dump.find("\"" + std::string(c.scene) + "\""), std::string::npos);
      }
      files.delay = delay;
      const Outcome ahead = Load(files, c.scene, true, framesBefore);
      files.delay = 0ms;
      EXPECT_EQ(ahead.progress, plain.progress);
      EXPECT_EQ(ahead.failed, plain.failed);
      EXPECT_EQ(ahead.log, plain.log);
      EXPECT_EQ(ahead.errors, plain.errors);
      EXPECT_EQ(ahead.dump, plain.dump);
      EXPECT_EQ(ahead.counts.read, 1);
      EXPECT_EQ(ahead.counts.used, 1);
      EXPECT_FALSE(ahead.counts.holding);
    }
  }
}

TEST_F(ReadAheadTest, ReadAheadOfAnotherSceneIsDroppedByTheNextBuild) {
  SlowFiles files;
  World world(files, dir_);
  ASSERT_TRUE(world.manager->ReadAhead("castle"));
  // Asked again for the same scene: the one under way is kept, not read twice.
  ASSERT_TRUE(world.manager->ReadAhead("castle"));
  EXPECT_TRUE(world.manager->ReadAheadStats().holding);
  ASSERT_TRUE(world.manager->LoadSceneNow("field"));
  EXPECT_FALSE(world.manager->ReadAheadStats().holding);
  EXPECT_EQ(world.manager->ReadAheadStats().used, 0);
  ASSERT_NE(world.engine.FindScene("field"), nullptr);
  EXPECT_EQ(world.engine.FindScene("field")->Find("Field")->GetComponent<Recorder>()->value, 1);

  // The castle's document went with that build: its own load reads the file again.
  Write("scenes/castle.json", R"({"objects": [{"name": "Keep"}]})");
  ASSERT_TRUE(world.manager->LoadSceneNow("castle"));
  EXPECT_EQ(world.manager->ReadAheadStats().used, 0);
  EXPECT_LE(world.manager->ReadAheadStats().read, 1);
  ASSERT_NE(world.engine.FindScene("castle"), nullptr);
  EXPECT_NE(world.engine.FindScene("castle")->Find("Keep"), nullptr);

  // A later read-ahead replaces an earlier one: only the last is taken.
  ASSERT_TRUE(world.manager->ReadAhead("castle"));
  ASSERT_TRUE(world.manager->ReadAhead("field"));
  ASSERT_TRUE(world.manager->LoadSceneNow("field"));
  EXPECT_EQ(world.manager->ReadAheadStats().used, 1);

  // Unknown names are not read, and say nothing.
  const std::size_t logged = world.log.Captured().size();
  EXPECT_FALSE(world.manager->ReadAhead("nowhere"));
  EXPECT_FALSE(world.manager->ReadAhead("../scenes/field"));
  EXPECT_FALSE(world.manager->ReadAheadStats().holding);
  EXPECT_EQ(world.log.Captured().size(), logged);
}

TEST_F(ReadAheadTest, FileChangedAfterItWasReadAheadIsReadAnew) {
  SlowFiles files;
  World world(files, dir_);
  ASSERT_TRUE(world.manager->ReadAhead("field"));
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (world.manager->ReadAheadStats().read == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  ASSERT_EQ(world.manager->ReadAheadStats().read, 1);

  // A new value, and a modified time clearly later than the first one's (some file systems keep times
  // coarser than two quick writes apart).
  const fs::file_time_type first = fs::last_write_time(dir_ / "scenes/field.json");
  Write("scenes/field.json",
        R"({"objects": [{"name": "Field", "components": [{"type": "Recorder", "value": 2}]}]})");
  fs::last_write_time(dir_ / "scenes/field.json", first + 2s);
  ASSERT_TRUE(world.manager->LoadSceneNow("field"));
  EXPECT_EQ(world.manager->ReadAheadStats().used, 0);
  EXPECT_EQ(world.engine.FindScene("field")->Find("Field")->GetComponent<Recorder>()->value, 2);

  // A file that goes missing after its read-ahead fails as a missing file does.
  ASSERT_TRUE(world.manager->ReadAhead("castle"));
  while (world.manager->ReadAheadStats().read == 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  fs::remove(dir_ / "scenes/castle.json");
  EXPECT_FALSE(world.manager->LoadSceneNow("castle"));
  ASSERT_FALSE(world.manager->LastErrors().empty());
  EXPECT_EQ(world.manager->LastErrors().front(),
            "scenes/castle.json: cannot be read: No such file or directory");
  EXPECT_EQ(world.manager->ReadAheadStats().used, 0);
}

TEST_F(ReadAheadTest, NoThreadOutlivesItsManager) {
  const std::size_t before = ThreadCount();
  SlowFiles files;
  files.delay = 50ms;
  {
    // Gone while the worker is in the middle of a read, with the next one waiting behind it.
    World world(files, dir_);
    ASSERT_TRUE(world.manager->ReadAhead("castle"));
    EXPECT_EQ(ThreadCount(), before + 1);
    std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(world.manager->ReadAhead("field"));
  }
  EXPECT_EQ(ThreadCount(), before);
  {
    // Gone with a load under way that took its read-ahead, and the next read-ahead in hand.
    World world(files, dir_);
    world.manager->SetBackgroundPriority(LoadPriority::Low);
    ASSERT_TRUE(world.manager->ReadAhead("castle"));
    std::shared_ptr<AsyncOperation> operation = world.manager->LoadSceneAsync("castle");
    operation->allowSceneActivation = false;
    world.Frame();
    EXPECT_GT(operation->progress, 0.0f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(world.manager->ReadAheadStats().used, 1);
    ASSERT_TRUE(world.manager->ReadAhead("field"));
  }
  EXPECT_EQ(ThreadCount(), before);
  {
    // The worker starts with the manager, waiting, and goes with it.
    World world(files, dir_);
    EXPECT_EQ(ThreadCount(), before + 1);
    ASSERT_TRUE(world.manager->LoadSceneNow("field"));
  }
  EXPECT_EQ(ThreadCount(), before);
}

TEST_F(ReadAheadTest, FileLayerThatCannotBeReadFromAnotherThreadIsReadByTheBuild) {
  const std::size_t threads = ThreadCount();
  NotingFiles files;
  World world(files, dir_);
  EXPECT_FALSE(world.manager->ReadAhead("castle"));
  EXPECT_TRUE(files.asked.empty());
  ASSERT_TRUE(world.manager->LoadSceneNow("castle"));
  EXPECT_EQ(files.asked.front(), (dir_ / "scenes/castle.json").string());
  EXPECT_EQ(world.manager->ReadAheadStats().read, 0);
  EXPECT_EQ(ThreadCount(), threads);
}

}  // namespace
}  // namespace lk::test
