// How long a 2,000-object scene takes to load from its file: reading and parsing the JSON, building the
// objects, setting every field through the type registry, resolving references and waking the scene. The
// scene files are generated into a temporary folder at start-up; one is written out in full, the other
// builds the same objects from prefab copies.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/SceneManager.h"

namespace {

using nlohmann::json;

// 40 lanes × (the lane + 7 squads × (the squad + 6 walkers)) = 2,000 objects.
constexpr int kLanes = 40;
constexpr int kSquadsPerLane = 7;
constexpr int kWalkersPerSquad = 6;
constexpr int kObjects = kLanes * (1 + kSquadsPerLane * (1 + kWalkersPerSquad));

// A script with the kinds of fields a level sets on its enemies.
class BenchWalker : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<BenchWalker>& t) {
    t.Field("speed", &BenchWalker::speed)
        .Field("health", &BenchWalker::health)
        .Field("label", &BenchWalker::label);
    t.Field("goal", &BenchWalker::goal).Field("target", &BenchWalker::target);
    t.Field("waypoints", &BenchWalker::waypoints);
  }
  float speed = 0.8f;
  int health = 100;
  std::string label;
  glm::vec3 goal{0.0f};
  lk::Ref<lk::Object> target;
  std::vector<glm::vec3> waypoints;
};

class BenchMarker : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<BenchMarker>& t) {
    t.Field("tint", &BenchMarker::tint).Field("depth", &BenchMarker::depth);
  }
  glm::vec4 tint{1.0f};
  float depth = 0.0f;
};

json Walker(int lane, int squad, int index) {
  return {{"name", "Goblin" + std::to_string(index + 1)},
          {"position", {0.6 * index, 0.0}},
          {"components",
           {{{"type", "BenchWalker"},
             {"speed", 0.8 + 0.05 * index},
             {"health", 100 + 10 * squad},
             {"label", "goblin"},
             {"goal", {-4.6, 1.6 - 1.25 * (lane % 5), 0.0}},
             {"target", "/Lane" + std::to_string(lane)},
             {"waypoints", {{2.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {-4.6, 0.0, 0.0}}}},
            {{"type", "BenchMarker"}, {"tint", "#3c8d2fff"}, {"depth", -(lane % 5 + 1.2)}}}}};
}

json Squad(int lane, int squad) {
  json walkers = json::array();
  for (int i = 0; i < kWalkersPerSquad; ++i)
    walkers.push_back(Walker(lane, squad, i));
  return {{"name", "Squad" + std::to_string(squad)},
          {"position", {9.5 + squad, 0.0}},
          {"components", {{{"type", "BenchMarker"}, {"depth", -1.0}}}},
          {"children", walkers}};
}

// The scene; with `squadPrefab` every squad is a copy of prefabs/Squad.json with its own name and place.
json Scene(bool squadPrefab) {
  json lanes = json::array();
  for (int lane = 0; lane < kLanes; ++lane) {
    json squads = json::array();
    for (int s = 0; s < kSquadsPerLane; ++s) {
      squads.push_back(
          squadPrefab
              ? json{{"prefab", "Squad"}, {"name", "Squad" + std::to_string(s)}, {"position", {9.5 + s, 0.0}}}
              : Squad(lane, s));
    }
    lanes.push_back({{"name", "Lane" + std::to_string(lane)},
                     {"position", {0.0, 1.6 - 1.25 * (lane % 5), 0.0}},
                     {"children", squads}});
  }
  return {{"objects", lanes}};
}

void Write(const std::filesystem::path& file, const json& content) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << content.dump(2);
}

// The generated assets folder, removed when the program ends.
struct Assets {
  Assets() : dir(std::filesystem::temp_directory_path() / ("lanekeep-bench-" + std::to_string(::getpid()))) {
    Write(dir / "scenes" / "written.json", Scene(false));
    Write(dir / "scenes" / "copied.json", Scene(true));
    // Lane 0's squad: a prefab's own references name objects inside the copy, so its walkers' targets
    // are left out.
    json squad = Squad(0, 0);
    for (auto& walker : squad["children"])
      walker["components"][0].erase("target");
    Write(dir / "prefabs" / "Squad.json", {{"object", squad}});
  }
  ~Assets() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
};

const Assets& GeneratedAssets() {
  static const Assets assets;
  return assets;
}

int CountObjects(const lk::Engine& engine) {
  int count = 0;
  engine.ForEachObject([&](lk::Object&) { ++count; });
  return count;
}

void LoadScene(benchmark::State& state, const char* scene) {
  lk::Log log;
  std::vector<std::string> errors;
  log.SetSink([&](lk::LogLevel level, std::string_view line) {
    if (level == lk::LogLevel::Error) errors.emplace_back(line);
  });
  lk::Engine engine(log);
  engine.Types().Register<BenchWalker>("BenchWalker");
  engine.Types().Register<BenchMarker>("BenchMarker");
  lk::NativeFileLayer files;
  lk::SceneManager manager(engine, files, GeneratedAssets().dir);
  for (auto _ : state) {
    if (!manager.LoadSceneNow(scene)) {
      state.SkipWithError(errors.empty() ? "the scene did not load" : errors.front().c_str());
      break;
    }
    state.PauseTiming();
    if (CountObjects(engine) != kObjects) state.SkipWithError("the scene does not have 2,000 objects");
    engine.UnloadScene(*engine.FindScene(scene));
    engine.FlushRemovals();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
  state.counters["objects"] = kObjects;
  const auto file = GeneratedAssets().dir / "scenes" / (std::string(scene) + ".json");
  state.counters["fileKiB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
}

void BM_LoadScene2000Objects(benchmark::State& state) {
  LoadScene(state, "written");
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

void BM_LoadScene2000ObjectsFromPrefabCopies(benchmark::State& state) {
  LoadScene(state, "copied");
}
BENCHMARK(BM_LoadScene2000ObjectsFromPrefabCopies)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
