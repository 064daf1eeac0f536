// Scene loading by name on the real engine: test scripts that write down every lifecycle call, ask for a
// scene from their update or wait on a load in a routine, a file layer that notes every path asked for,
// and a fixture with a scene manager over tests/fixtures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"

namespace lk::test {

namespace fs = std::filesystem;

// Every lifecycle call of the test scripts, in the order they happened.
inline std::vector<std::string>& Calls() {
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

}  // namespace lk::test
