// How long a frame takes when many script-moved trigger areas touch and part every step: impact blasts,
// enemies and pickups of a busy level, all in one physics world. Also the point query behind pointer events.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// One physics step per frame.
constexpr float kFrame = lk::PhysicsWorld::kStep;
constexpr int kPerLane = 50;
// Lanes lie this far apart, so that areas touch only within their lane (world units).
constexpr float kLaneGap = 1.0f;
constexpr float kLaneLength = 20.0f;

// Walks its object along its lane and back in at the other end, like an enemy or a flying pickup.
class Walker : public lk::Component {
 public:
  void Update() override {
    lk::Transform& t = GetTransform();
    glm::vec3 p = t.LocalPosition();
    p.x += speed * GetEngine().GetTime().deltaTime;
    if (p.x > kLaneLength) p.x -= kLaneLength;
    if (p.x < 0.0f) p.x += kLaneLength;
    t.SetLocalPosition(p);
  }
  void OnContactEnter(lk::Object&) override { ++*enters; }

  float speed = 1.0f;  // world units per second
  long* enters = nullptr;
};

struct BusyLevel {
  explicit BusyLevel(int areas) : engine(log) {
    log.SetSink([](lk::LogLevel, std::string_view) {});
    lk::RegisterPhysicsTypes(engine.Types());
    engine.Types().Register<Walker>("Walker");
    physics = std::make_unique<lk::PhysicsWorld>(engine);
    std::vector<std::shared_ptr<lk::Object>> lanes;
    for (int made = 0; made < areas;) {
      const int lane = static_cast<int>(lanes.size());
      auto root = engine.CreateObject("Lane" + std::to_string(lane));
      root->GetTransform().SetLocalPosition({0.0f, kLaneGap * static_cast<float>(lane), 0.0f});
      for (int i = 0; i < kPerLane && made < areas; ++i, ++made) {
        auto object = engine.CreateObject("Area" + std::to_string(i));
        object->GetTransform().SetLocalPosition({0.4f * static_cast<float>(i), 0.0f, 0.0f});
        auto* area = object->AddComponent<lk::ContactArea>();
        area->shape = i % 2 ? lk::AreaShape::Circle : lk::AreaShape::Box;
        area->radius = 0.3f;
        area->size = {0.5f, 0.5f};
        auto* walker = object->AddComponent<Walker>();
        // Neighbours walk at different speeds and both ways, so pairs keep meeting and parting.
        walker->speed = (i % 3 == 0 ? -1.0f : 1.0f) * (0.5f + 0.15f * static_cast<float>(i % 7));
        walker->enters = &enters;
        object->SetParent(root.get());
      }
      lanes.push_back(std::move(root));
    }
    engine.AddScene("bench", lanes);
    engine.Frame(kFrame);  // every Box2D body is made in the first frame
  }

  lk::Log log;
  lk::Engine engine;
  std::unique_ptr<lk::PhysicsWorld> physics;
  long enters = 0;
};

void BM_FrameWithMovingTriggerAreas(benchmark::State& state) {
  const int areas = static_cast<int>(state.range(0));
  BusyLevel level(areas);
  level.enters = 0;
  for (auto _ : state)
    level.engine.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * areas);
  state.counters["areas"] = areas;
  // Contact enters delivered per step (each pair tells both sides).
  state.counters["enters/step"] =
      static_cast<double>(level.enters) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["touching"] = static_cast<double>(level.physics->TouchingPairs());
}
BENCHMARK(BM_FrameWithMovingTriggerAreas)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_AreasAtPoint(benchmark::State& state) {
  BusyLevel level(500);
  float x = 0.0f;
  std::size_t found = 0;
  for (auto _ : state) {
    x = x > kLaneLength ? 0.0f : x + 0.37f;
    auto hits = level.physics->AreasAtPoint({x, 2.0f * kLaneGap});
    found += hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AreasAtPoint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
