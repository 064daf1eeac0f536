// What pending delayed calls cost: a frame while 10,000 calls wait and a few fall due each frame, and
// scheduling 10,000 calls by method name.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCalls = 10000;
// Every call repeats once per period; spread evenly, 10,000 calls with a period of 100 s make about 1.7
// due per frame of 1/60 s, and the number pending stays at 10,000.
constexpr float kPeriod = 100.0f;

class Ticker : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Ticker>& t) { t.Method("Tick", &Ticker::Tick); }
  void Tick() { ++ticks; }
  int ticks = 0;
};

// An engine with `owners` tickers in one scene, the log silenced.
struct Bench {
  explicit Bench(int owners) : engine(Silenced(log)) {
    engine.Types().Register<Ticker>("Ticker");
    std::vector<std::shared_ptr<lk::Object>> roots;
    for (int i = 0; i < owners; ++i) {
      auto object = engine.CreateObject("Ticker" + std::to_string(i));
      tickers.push_back(object->AddComponent<Ticker>());
      roots.push_back(std::move(object));
    }
    engine.AddScene("bench", roots);
    engine.Frame(kFrame);
  }
  static lk::Log& Silenced(lk::Log& log) {
    log.SetSink([](lk::LogLevel, std::string_view) {});
    return log;
  }

  lk::Log log;
  lk::Engine engine;
  std::vector<Ticker*> tickers;
};

// The frame with `range(1)` calls pending, spread over `range(0)` scripts; range(1) = 0 is the same scene
// with nothing pending, the cost the calls are measured against.
void BM_FrameWithPendingCalls(benchmark::State& state) {
  const int owners = static_cast<int>(state.range(0));
  const int calls = static_cast<int>(state.range(1));
  Bench bench(owners);
  for (int i = 0; i < calls; ++i) {
    Ticker* owner = bench.tickers[static_cast<std::size_t>(i % owners)];
    owner->InvokeRepeating("Tick", kPeriod * static_cast<float>(i) / static_cast<float>(calls), kPeriod);
  }
  for (auto _ : state)
    bench.engine.Frame(kFrame);
  state.counters["pending"] = static_cast<double>(bench.engine.GetScheduler().Pending());
  state.counters["due/frame"] = static_cast<double>(calls) * kFrame / kPeriod;
}
BENCHMARK(BM_FrameWithPendingCalls)
    ->ArgNames({"scripts", "calls"})
    ->Args({100, 0})
    ->Args({100, kCalls})
    ->Args({10000, 0})
    ->Args({10000, kCalls})
    ->Unit(benchmark::kMicrosecond);

// Scheduling 10,000 delayed calls by method name, spread over `range(0)` scripts.
void BM_Schedule10000Calls(benchmark::State& state) {
  const int owners = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<Bench>(owners);
    state.ResumeTiming();
    for (int i = 0; i < kCalls; ++i) {
      bench->tickers[static_cast<std::size_t>(i % owners)]->Invoke("Tick", 0.01f * static_cast<float>(i));
    }
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_Schedule10000Calls)->ArgNames({"scripts"})->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
