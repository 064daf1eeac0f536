// How long one frame takes with many animation controllers: each plays an enemy-like controller (a walk
// loop that bobs the body, fades the bar and fires a step event, an attack loop with its blow event),
// and a share of them is sent from one state to the other every frame.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tintable.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

constexpr const char* kController = R"({
  "parameters": [{"name": "attack", "type": "trigger"}, {"name": "move", "type": "trigger"}],
  "default": "walk",
  "states": [
    {"name": "walk", "clip": "walk", "loop": true},
    {"name": "attack", "clip": "attack", "loop": true, "speed": 1.5}
  ],
  "transitions": [
    {"from": "walk", "to": "attack", "conditions": [{"param": "attack"}]},
    {"from": "attack", "to": "walk", "conditions": [{"param": "move"}]}
  ],
  "clips": {
    "walk": {
      "length": 0.6,
      "tracks": [
        {"path": "Body", "property": "position", "keys": [[0, [0, 0]], [0.3, [0, 0.1]], [0.6, [0, 0]]]},
        {"path": "Body", "property": "rotation", "keys": [[0, -5], [0.3, 5], [0.6, -5]]},
        {"path": "Bar", "property": "alpha", "keys": [[0, 1], [0.6, 0.8]]}
      ],
      "events": [{"time": 0.3, "method": "MoveSound"}]
    },
    "attack": {
      "length": 0.8,
      "tracks": [{"path": "Body", "property": "scale", "keys": [[0, 1], [0.4, [1.2, 0.9]], [0.8, 1]]}],
      "events": [{"time": 0.5, "method": "Attack", "arg": 0.05}]
    }
  }
})";

// Serves the one controller file from memory, so that the benchmark reads no disk.
class MemoryFiles : public lk::FileLayer {
 public:
  std::optional<std::string> ReadFile(const std::filesystem::path& path) override {
    auto it = files.find(path.generic_string());
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool Exists(const std::filesystem::path& path) override { return files.count(path.generic_string()) > 0; }
  bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string*) override {
    files[path.generic_string()] = std::string(data);
    return true;
  }
  bool Rename(const std::filesystem::path&, const std::filesystem::path&, std::string*) override {
    return false;
  }
  bool CreateDirectories(const std::filesystem::path&, std::string*) override { return true; }
  std::vector<std::string> ListFiles(const std::filesystem::path&, std::string_view) override { return {}; }

  std::map<std::string, std::string> files;
};

class Bar : public lk::Component, public lk::Tintable {
 public:
  lk::Color GetColor() const override { return color; }
  void SetColor(const lk::Color& c) override { color = c; }
  lk::Color color = lk::kWhite;
};

// Takes the clips' events, as an enemy's SetP script does.
class Receiver : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Receiver>& t) {
    t.Method("MoveSound", &Receiver::MoveSound).Method("Attack", &Receiver::Attack);
  }
  void MoveSound() { ++steps; }
  void Attack(float blow) { damage += blow; }

  int steps = 0;
  float damage = 0.0f;
};

// `count` enemies (Animator on the root; children Body and Bar), in lanes of 100, every lane one root.
void BM_FrameWithAnimators(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  lk::Log log;
  log.SetSink([](lk::LogLevel, std::string_view) {});
  lk::Engine engine(log);
  lk::RegisterAnimationTypes(engine.Types());
  engine.Types().Register<Receiver>("Receiver");
  engine.Types().Register<Bar>("Bar");
  MemoryFiles files;
  files.files["assets/anim/goblin.json"] = kController;
  lk::AnimationSystem animation(engine, files, "assets");

  std::vector<std::shared_ptr<lk::Object>> lanes;
  std::vector<lk::Animator*> animators;
  for (int made = 0; made < count;) {
    auto lane = engine.CreateObject("Lane" + std::to_string(lanes.size()));
    for (int i = 0; i < 100 && made < count; ++i, ++made) {
      auto enemy = engine.CreateObject("Goblin" + std::to_string(i));
      enemy->AddComponent<Receiver>();
      auto* animator = enemy->AddComponent<lk::Animator>();
      animator->controller = "goblin";
      animator->speed = 0.8f + 0.004f * static_cast<float>(i);  // out of step with each other
      engine.CreateObject("Body")->SetParent(enemy.get());
      auto bar = engine.CreateObject("Bar");
      bar->AddComponent<Bar>();
      bar->SetParent(enemy.get());
      enemy->SetParent(lane.get());
      animators.push_back(animator);
    }
    lanes.push_back(std::move(lane));
  }
  engine.AddScene("bench", lanes);
  engine.Frame(kFrame);  // every entry runs in the first frame; the benchmark measures the frames after it
  if (!animators.front()->Controller()) {
    state.SkipWithError("the controller was refused");
    return;
  }

  std::size_t next = 0;
  for (auto _ : state) {
    // One enemy in fifty changes state each frame.
    for (int i = 0; i < count / 50; ++i, next = (next + 1) % animators.size()) {
      lk::Animator* a = animators[next];
      a->SetTrigger(a->IsInState("walk") ? "attack" : "move");
    }
    engine.Frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["animators"] = count;
}
BENCHMARK(BM_FrameWithAnimators)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
