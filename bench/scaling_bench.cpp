// How the cost of a frame of a real level grows with the number of enemies. Level 4 runs headless through
// the game's own session (as replay_bench does); after its first two seconds a crowd of N goblins is made
// from the level's own first goblin (copies of /Waves/Wave2/Goblin1 under a new root "Crowd"), spread over
// the five lanes 0.7 world units apart so that no two touch, and set walking toward the house the way the
// spawner sends them. Then each iteration is one engine frame at 1/60 s; the 600 frames measured end long
// before the first of them reaches the house. N = 0 is the level alone.
//
//   scaling_bench [--benchmark_repetitions=3]
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/vec3.hpp>

#include "app/GameSession.h"
#include "app/Options.h"
#include "game/enemies/GoblinControler.h"
#include "platform/Scene.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kSettleFrames = 10;
constexpr int kMeasuredFrames = 600;
constexpr int kLanes = 5;
// The crowd's first row stands beyond the spawn points (x 10.4 to 13.4), each next one this much further.
constexpr float kFirstRow = 14.0f;
constexpr float kRowGap = 0.7f;

lk::Object* FindInScenes(lk::Engine& engine, const char* path) {
  for (const auto& scene : engine.Scenes()) {
    if (lk::Object* found = scene->Find(path)) return found;
  }
  return nullptr;
}

// Makes the crowd and sends it walking; false when the level lacks what it needs.
bool MakeCrowd(lk::Engine& engine, int goblins) {
  lk::Object* original = FindInScenes(engine, "/Waves/Wave2/Goblin1");
  if (!original || !engine.ActiveScene()) return false;
  lk::Object* targets[kLanes] = {};
  for (int lane = 0; lane < kLanes; ++lane) {
    const std::string path = "/Lanes/T" + std::to_string(lane + 1);
    targets[lane] = FindInScenes(engine, path.c_str());
    if (!targets[lane]) return false;
  }
  lk::Object& crowd = engine.AddToScene(*engine.ActiveScene(), engine.CreateObject("Crowd"));
  for (int i = 0; i < goblins; ++i) {
    const int lane = i % kLanes;
    const glm::vec3 target = targets[lane]->GetTransform().Position();
    lk::Object* goblin = engine.Instantiate(*original, &crowd);
    goblin->GetTransform().SetPosition(
        {kFirstRow + kRowGap * static_cast<float>(i / kLanes), target.y, target.z});
    auto* enemy = goblin->GetComponent<lanekeep::GoblinControler>();
    if (!enemy) return false;
    enemy->SetTarget(target, lane + 1);
    goblin->Show();
  }
  return true;
}

class CrowdFrames : public lanekeep::SessionDriver {
 public:
  CrowdFrames(benchmark::State& state, int goblins) : state_(state), goblins_(goblins) {}
  void RunFrames(lanekeep::GameSession& session) override {
    lk::Engine& engine = session.GetEngine();
    for (int i = 0; i < kWarmUpFrames; ++i)
      engine.Frame(kFrameTime);
    if (!MakeCrowd(engine, goblins_)) {
      state_.SkipWithError("level 4 has no /Waves/Wave2/Goblin1 or no lane targets /Lanes/T1..T5");
      return;
    }
    for (int i = 0; i < kSettleFrames; ++i)
      engine.Frame(kFrameTime);
    for (auto _ : state_)
      engine.Frame(kFrameTime);
    state_.counters["goblins"] = goblins_;
  }

 private:
  benchmark::State& state_;
  int goblins_;
};

void BM_Level4FrameWithGoblins(benchmark::State& state) {
  lanekeep::Options options;
  options.scene = "level4";
  options.sceneGiven = true;
  options.headless = true;
  options.frames = kWarmUpFrames + kSettleFrames + kMeasuredFrames;
  options.seed = 7;
  options.assetsDir = LANEKEEP_ASSETS_DIR;
  options.dataDir = fs::temp_directory_path() / ("lanekeep_scaling_bench_" + std::to_string(::getpid()));
  fs::remove_all(options.dataDir);
  fs::create_directories(options.dataDir);
  CrowdFrames driver(state, static_cast<int>(state.range(0)));
  lanekeep::GameSession session(options);
  if (session.Run(driver) != 0) state.SkipWithError("the level-4 session failed");
  fs::remove_all(options.dataDir);
}

BENCHMARK(BM_Level4FrameWithGoblins)
    ->ArgName("goblins")
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
