// The game on the real engine, headless: every engine system, the game's types, stored settings in a
// fresh temporary folder, fixture scenes from tests/fixtures/game and a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/EngineSystems.h"
#include "platform/FileLayer.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/audio/RecordingAudio.h"

namespace lanekeep::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(std::filesystem::path assets = std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game")
      : engine(log), dataDir(FreshDataDir()), settings(files, dataDir, log) {
    log.SetCapture(true);
    log.SetSink([](lk::LogLevel, std::string_view) {});
    settings.Load();
    engine.SetSettings(&settings);
    RegisterGameTypes(engine.Types());
    systems = std::make_unique<lk::EngineSystems>(engine, files, assets);
    assetsDir = std::move(assets);
  }
  ~GameTest() override {
    systems.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }

  // Loads a scene of the fixture assets at once; fails the test with the loader's messages if it cannot.
  void Load(const std::string& scene) {
    ASSERT_TRUE(systems->Scenes().LoadSceneNow(scene))
        << ::testing::PrintToString(systems->Scenes().LastErrors());
  }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i)
      engine.Frame(dt);
  }
  // Runs frames until `seconds` of game time have passed.
  void Seconds(double seconds, float dt = kFrame) {
    const double until = engine.GetTime().time + seconds;
    while (engine.GetTime().time < until - 1e-9)
      engine.Frame(dt);
  }
  // Runs frames until `condition` holds, at most `limit` seconds of game time; true when it held.
  template <class F>
  bool RunUntil(F condition, double limit) {
    const double until = engine.GetTime().time + limit;
    while (!condition()) {
      if (engine.GetTime().time > until) return false;
      engine.Frame(kFrame);
    }
    return true;
  }
  lk::Object* Find(const std::string& path) const {
    for (const auto& scene : engine.Scenes()) {
      if (lk::Object* o = scene->Find(path)) return o;
    }
    return nullptr;
  }
  lk::RecordingAudio& Played() { return *systems->Recorder(); }
  // Whether the object at `path` is there and shown, its parents included.
  bool Shown(const std::string& path) const {
    const lk::Object* object = Find(path);
    return object && object->ActiveInHierarchy();
  }
  // The name of the scene the scene manager holds active.
  std::string Active() const { return systems->Scenes().ActiveSceneName(); }
  // The world position of the object at `path`.
  glm::vec3 Where(const std::string& path) const { return Find(path)->GetTransform().Position(); }
  // Children of a pool parent (bullets, flashes, blasts, a clip's slots) that are active.
  int ActiveIn(const std::string& pool) const {
    int active = 0;
    const lk::Object* p = Find(pool);
    for (std::size_t i = 0; i < p->ChildCount(); ++i)
      active += p->Child(i)->ActiveSelf() ? 1 : 0;
    return active;
  }
  // Loaded icons (icon and slot on) under a clip or magazine row, shown or not.
  int Loaded(const std::string& parent) const {
    int loaded = 0;
    const lk::Object* p = Find(parent);
    for (std::size_t i = 0; i < p->ChildCount(); ++i)
      loaded += p->Child(i)->ActiveSelf() && p->Child(i)->Child(0)->ActiveSelf() ? 1 : 0;
    return loaded;
  }
  // The first component of type C on the object at `path`; null when there is none.
  template <class C>
  C* Get(const std::string& path) const {
    lk::Object* object = Find(path);
    return object ? object->GetComponent<C>() : nullptr;
  }
  // What a fresh start of the game would read from disk for `key`.
  int OnDisk(const std::string& key) {
    lk::Settings disk(files, dataDir, log);
    disk.Load();
    return disk.Read(key);
  }
  // Logged warnings that contain `text`.
  int WarningsContaining(const std::string& text) const {
    int count = 0;
    for (const std::string& line : log.Captured())
      count += line.starts_with("warning: ") && line.find(text) != std::string::npos;
    return count;
  }
  // Fixture scenes are meant to be clean: a logged warning or error points at a broken fixture or at a
  // script reaching for something that is not there. Fixtures that want this call it from TearDown.
  void ExpectCleanLog() const {
    for (const std::string& line : log.Captured()) {
      if (line.starts_with("warning: ") || line.starts_with("error: ")) ADD_FAILURE() << "logged: " << line;
    }
  }

  // A folder that stands for `assets` with the scene `missing` taken out of its catalog: every entry is a
  // link to the real one, and scenes/ links every scene file but that one. For the tests of a level whose
  // scene is not there, now that the game's own assets hold every level. The folder is never removed
  // while the engine may read from it: a fixture using it calls RemoveAssetsWithoutScene in its destructor.
  static std::filesystem::path AssetsWithoutScene(const std::filesystem::path& assets,
                                                  const std::string& missing) {
    const std::filesystem::path dir = FreshDataDir() / "assets";
    std::filesystem::create_directories(dir / "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
      if (entry.path().filename() != "scenes")
        std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                        dir / entry.path().filename());
    }
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes")) {
      if (entry.path().filename() != missing + ".json")
        std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                        dir / "scenes" / entry.path().filename());
    }
    return dir;
  }
  // Ends the engine and removes the folder AssetsWithoutScene made for this test (its links only, never
  // what they name).
  void RemoveAssetsWithoutScene() {
    systems.reset();
    std::error_code ignored;
    std::filesystem::remove_all(assetsDir.parent_path(), ignored);
  }

  static std::filesystem::path FreshDataDir() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("lanekeep-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

  lk::Log log;
  lk::Engine engine;
  lk::NativeFileLayer files;
  std::filesystem::path dataDir;
  lk::Settings settings;
  std::unique_ptr<lk::EngineSystems> systems;
  std::filesystem::path assetsDir;
};

}  // namespace lanekeep::test
