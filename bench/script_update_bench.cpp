// How long one frame takes when many scripts run their Update: each moves its object a little, the kind of
// arithmetic an enemy walking down its lane does every frame.
#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include "platform/Engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Walker : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Walker>& t) { t.Field("speed", &Walker::speed); }

  void Update() override {
    lk::Transform& transform = GetTransform();
    glm::vec3 position = transform.LocalPosition();
    position.x -= speed * GetEngine().GetTime().deltaTime;
    // Back to the right edge once past the house, so that the work stays the same frame after frame.
    if (position.x < -8.0f) position.x += 18.0f;
    transform.SetLocalPosition(position);
  }

  // Lane speed (world units per second).
  float speed = 0.8f;
};

// `scripts` walkers on objects in lanes of 100, every lane one root.
void BM_FrameUpdatingScripts(benchmark::State& state) {
  const int scripts = static_cast<int>(state.range(0));
  lk::Log log;
  log.SetSink([](lk::LogLevel, std::string_view) {});
  lk::Engine engine(log);
  engine.Types().Register<Walker>("Walker");
  std::vector<std::shared_ptr<lk::Object>> lanes;
  for (int made = 0; made < scripts;) {
    auto lane = engine.CreateObject("Lane" + std::to_string(lanes.size()));
    for (int i = 0; i < 100 && made < scripts; ++i, ++made) {
      auto walker = engine.CreateObject("Walker" + std::to_string(i));
      walker->GetTransform().SetLocalPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
      walker->AddComponent<Walker>()->speed = 0.5f + 0.01f * static_cast<float>(i);
      walker->SetParent(lane.get());
    }
    lanes.push_back(std::move(lane));
  }
  engine.AddScene("bench", lanes);
  engine.Frame(kFrame);  // every start runs in the first frame; the benchmark measures the frames after it
  for (auto _ : state)
    engine.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * scripts);
  state.counters["scripts"] = scripts;
}
BENCHMARK(BM_FrameUpdatingScripts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
