// The frame a scene arrives: level 4 is played headless from the recorded game of the built-in player up to
// a little before the player replays the lost level (frame 3,800 of the recording), then an offscreen window
// at 1280x720 with SDL's software renderer takes over as a played window does: the renderer readies the
// scenes in a loading step and holds each scene built step by step at the scene manager's gate until its
// images are in. Every frame from there on is played and drawn once, the engine's frame and the drawing
// timed apart. The frame in which the scenes change is the replayed level's arrival: the old scene's
// unloading, the new one's waking and its first drawing. The whole session runs --runs times in one process
// (a shared machine drifts, so the least of several runs is the figure), and each run prints the arrival
// frame against the median frame of the level after it; the end prints, frame by frame around the arrival,
// the least time of all runs.
//
//   arrival_bench [--from FRAME] [--to FRAME] [--runs N] [--again N] [--each]   (--each prints every frame of
//   every run)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "bench/Level4Replay.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrameTime = 0.016667;
// How many frames before and after the arrival the summary lists.
constexpr int kAround = 4;

struct Settings {
  std::int64_t from = 3800;
  std::int64_t to = 3960;
  int runs = 5;
  bool each = false;
  // After the replayed level's arrival, the level is loaded again this many times (as its replay button
  // does), each a while after the last one came in: many arrivals for a profile.
  int again = 0;
};

struct Frame {
  std::int64_t number = 0;
  double engine = 0.0;
  double draw = 0.0;
  bool arrived = false;
  double Total() const { return engine + draw; }
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class Arrive : public lanekeep::SessionDriver {
 public:
  explicit Arrive(const Settings& settings) : settings_(settings) {}

  void RunFrames(lanekeep::GameSession& session) override {
    lk::Engine& engine = session.GetEngine();
    for (std::int64_t frame = 0; frame < settings_.from; ++frame)
      engine.Frame(session.FrameTime(frame + 1, static_cast<float>(kFrameTime)));

    std::unique_ptr<lk::SdlWindow> window = lanekeep::bench::OpenOffscreenWindow("arrival_bench");
    if (!window) {
      failed_ = true;
      return;
    }
    SDL_Renderer* sdl = window->Renderer();
    lk::SdlRenderer renderer(engine, sdl, session.Files(),
                             lk::SdlRenderer::Folders{LANEKEEP_SDL_ART_DIR, LANEKEEP_SDL_FONTS_DIR, {}, {}});
    // As a played window: the scenes in play readied under the loading bar, and every later scene held at
    // the gate while the renderer readies it.
    while (renderer.ReadyScenes()) {
      renderer.DrawLoading(renderer.ScenesReadyFraction());
      SDL_RenderPresent(sdl);
    }
    lk::SceneManager* scenes = engine.GetSceneManager();
    if (!scenes) {
      failed_ = true;
      return;
    }
    scenes->SetActivationGate([&renderer](const std::vector<std::shared_ptr<lk::Object>>& roots) {
      return renderer.ReadyIncoming(roots);
    });
    scenes->SetBuildWatch([&renderer](const std::vector<std::shared_ptr<lk::Object>>& roots,
                                      std::size_t whole) { renderer.PreviewIncoming(roots, whole); });
    renderer.Draw();
    SDL_RenderPresent(sdl);

    std::int64_t frame = settings_.from;
    const auto play = [&] {
      std::vector<const void*> before;
      for (const auto& scene : engine.Scenes())
        before.push_back(scene.get());
      const double start = lanekeep::NowMicroseconds();
      engine.Frame(session.FrameTime(frame + 1, static_cast<float>(kFrameTime)));
      const double played = lanekeep::NowMicroseconds();
      renderer.Draw();
      SDL_RenderPresent(sdl);
      const double drawn = lanekeep::NowMicroseconds();
      std::vector<const void*> after;
      for (const auto& scene : engine.Scenes())
        after.push_back(scene.get());
      ++frame;
      return Frame{frame, played - start, drawn - played, before != after};
    };
    while (frame < settings_.to)
      frames_.push_back(play());
    for (int i = 0; i < settings_.again; ++i) {
      for (int wait = 0; wait < 30; ++wait)
        play();
      scenes->LoadSceneAsync("level4");
      for (int limit = 0; limit < 600; ++limit) {
        const Frame f = play();
        if (!f.arrived) continue;
        repeats_.push_back(f);
        break;
      }
    }
    scenes->SetActivationGate(nullptr);
    scenes->SetBuildWatch(nullptr);
    decodedWhileDrawing_ = renderer.DecodedOnDemand();
  }

  bool Failed() const { return failed_; }
  const std::vector<Frame>& Frames() const { return frames_; }
  const std::vector<Frame>& Repeats() const { return repeats_; }
  std::size_t DecodedWhileDrawing() const { return decodedWhileDrawing_; }

 private:
  Settings settings_;
  std::vector<Frame> frames_;
  std::vector<Frame> repeats_;
  std::size_t decodedWhileDrawing_ = 0;
  bool failed_ = false;
};

// The index of the frame the replayed level arrives in: the last one whose scenes changed.
std::ptrdiff_t ArrivalOf(const std::vector<Frame>& frames) {
  for (std::size_t i = frames.size(); i-- > 0;) {
    if (frames[i].arrived) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--each") settings.each = true;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--from") settings.from = std::atoll(argv[i + 1]);
    if (arg == "--to") settings.to = std::atoll(argv[i + 1]);
    if (arg == "--runs") settings.runs = std::atoi(argv[i + 1]);
    if (arg == "--again") settings.again = std::atoi(argv[i + 1]);
  }
  if (settings.from < 1 || settings.to <= settings.from || settings.runs < 1) {
    std::fprintf(stderr,
                 "usage: arrival_bench [--from FRAME] [--to FRAME] [--runs N] [--again N] [--each]\n");
    return 2;
  }
  // Per frame offset from the arrival: the least engine and draw times over the runs.
  std::vector<Frame> least(2 * kAround + 1);
  for (Frame& f : least)
    f.engine = f.draw = 1e18;
  std::vector<double> ratios;
  for (int run = 0; run < settings.runs; ++run) {
    lanekeep::Options options = lanekeep::bench::Level4Replay(settings.to, "arrival_bench");
    Arrive driver(settings);
    int code = 0;
    {
      lanekeep::GameSession session(options);
      code = session.Run(driver);
    }
    fs::remove_all(options.dataDir);
    if (code != 0 || driver.Failed()) {
      std::fprintf(stderr, "arrival_bench: the level-4 session failed\n");
      return 1;
    }
    const std::vector<Frame>& frames = driver.Frames();
    if (settings.each) {
      for (const Frame& f : frames)
        std::printf("each %d %lld %.1f %.1f%s\n", run + 1, static_cast<long long>(f.number), f.engine, f.draw,
                    f.arrived ? " scenes changed" : "");
    }
    const std::ptrdiff_t at = ArrivalOf(frames);
    if (at < 0) {
      std::printf("run %d: no scene arrived between frames %lld and %lld\n", run + 1,
                  static_cast<long long>(settings.from), static_cast<long long>(settings.to));
      continue;
    }
    // The level's frames after the arrival and its first few (whose scripts start).
    std::vector<double> later;
    for (std::size_t i = static_cast<std::size_t>(at) + 10; i < frames.size(); ++i)
      later.push_back(frames[i].Total());
    const double median = Median(later);
    const Frame& arrival = frames[static_cast<std::size_t>(at)];
    const double ratio = median > 0.0 ? arrival.Total() / median : 0.0;
    ratios.push_back(ratio);
    std::printf(
        "run %d: frame %lld arrives: engine %.1f us, draw %.1f us, %.1f us in all; the level's median frame "
        "after it %.1f us (%zu frames): %.2fx; images decoded while drawing: %zu\n",
        run + 1, static_cast<long long>(arrival.number), arrival.engine, arrival.draw, arrival.Total(),
        median, later.size(), ratio, driver.DecodedWhileDrawing());
    if (!driver.Repeats().empty()) {
      std::vector<double> engine;
      std::vector<double> draw;
      for (const Frame& f : driver.Repeats()) {
        engine.push_back(f.engine);
        draw.push_back(f.draw);
      }
      std::printf(
          "run %d: %zu arrivals more: engine least %.1f us, median %.1f; draw least %.1f us, median %.1f\n",
          run + 1, engine.size(), *std::min_element(engine.begin(), engine.end()), Median(engine),
          *std::min_element(draw.begin(), draw.end()), Median(draw));
    }
    for (int offset = -kAround; offset <= kAround; ++offset) {
      const std::ptrdiff_t i = at + offset;
      if (i < 0 || i >= static_cast<std::ptrdiff_t>(frames.size())) continue;
      Frame& into = least[static_cast<std::size_t>(offset + kAround)];
      into.number = offset;
      into.engine = std::min(into.engine, frames[static_cast<std::size_t>(i)].engine);
      into.draw = std::min(into.draw, frames[static_cast<std::size_t>(i)].draw);
    }
  }
  if (ratios.empty()) return 1;
  std::printf("the least over %zu runs, frame by frame from the arrival (0):\n", ratios.size());
  for (const Frame& f : least) {
    if (f.engine > 1e17) continue;
    std::printf("  %+lld: engine %7.1f us  draw %7.1f us\n", static_cast<long long>(f.number), f.engine,
                f.draw);
  }
  std::printf("arrival over the median frame: least %.2fx, median %.2fx\n",
              *std::min_element(ratios.begin(), ratios.end()), Median(ratios));
  return 0;
}
