// Game logic per frame on a real level: replays a recorded level-4 game (the built-in player's, seed 7,
// kept in bench/fixtures) headless through the same session the game runs, and times every engine frame.
// Then plays the same game with the built-in player itself, so the difference is what the player costs.
// Reports mean, median and p99 microseconds per frame and the real-time multiple, for the whole game and
// for the middle of it (40 s to 80 s: waves 4 to 6 with the boss walking in).
//
//   replay_bench [--frames N] [--repeat R]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "app/Options.h"

namespace {

namespace fs = std::filesystem;
using lanekeep::FrameStats;

constexpr double kFrameTime = 0.016667;
// Mid-wave: from 40 s to 80 s of game time.
constexpr std::int64_t kMidFrom = 2400;
constexpr std::int64_t kMidTo = 4800;

// Times each engine frame of the session.
class TimedFrames : public lanekeep::SessionDriver {
 public:
  TimedFrames(std::int64_t frames, FrameStats& whole, FrameStats& mid)
      : frames_(frames), whole_(whole), mid_(mid) {}
  void RunFrames(lanekeep::GameSession& session) override {
    for (std::int64_t frame = 0; frame < frames_; ++frame) {
      const float dt = session.FrameTime(frame + 1, static_cast<float>(kFrameTime));
      const double start = lanekeep::NowMicroseconds();
      session.GetEngine().Frame(dt);
      const double took = lanekeep::NowMicroseconds() - start;
      whole_.Add(took);
      if (frame >= kMidFrom && frame < kMidTo) mid_.Add(took);
    }
  }

 private:
  std::int64_t frames_;
  FrameStats& whole_;
  FrameStats& mid_;
};

bool RunOnce(bool autoplay, std::int64_t frames, FrameStats& whole, FrameStats& mid) {
  lanekeep::Options options;
  options.scene = "level4";
  options.sceneGiven = true;
  options.headless = true;
  options.frames = frames;
  options.seed = 7;
  options.assetsDir = LANEKEEP_ASSETS_DIR;
  // A fresh data folder each run, as the recording was made with.
  options.dataDir = fs::temp_directory_path() / ("lanekeep_replay_bench_" + std::to_string(::getpid()));
  fs::remove_all(options.dataDir);
  fs::create_directories(options.dataDir);
  if (autoplay) {
    options.autoplay = true;
  } else {
    options.inputFile = fs::path(LANEKEEP_BENCH_FIXTURES) / "level4-autoplay-seed7.input";
  }
  TimedFrames driver(frames, whole, mid);
  lanekeep::GameSession session(options);
  const int code = session.Run(driver);
  fs::remove_all(options.dataDir);
  return code == 0;
}

void Print(const char* what, const FrameStats::Summary& s) {
  std::printf(
      "%-28s %6zu frames  mean %7.2f us  p50 %7.2f us  p99 %7.2f us  max %8.1f us  %7.0fx real time\n", what,
      s.frames, s.mean, s.p50, s.p99, s.max, s.realTimeMultiple);
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t frames = 9000;
  int repeat = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--frames") frames = std::atoll(argv[i + 1]);
    if (arg == "--repeat") repeat = std::atoi(argv[i + 1]);
  }
  if (frames < 1 || repeat < 1) {
    std::fprintf(stderr, "usage: replay_bench [--frames N] [--repeat R]\n");
    return 2;
  }
  double mids[2] = {0.0, 0.0};
  for (const bool autoplay : {false, true}) {
    FrameStats whole;
    FrameStats mid;
    for (int r = 0; r < repeat; ++r) {
      if (!RunOnce(autoplay, frames, whole, mid)) {
        std::fprintf(stderr, "replay_bench: the level-4 session failed\n");
        return 1;
      }
    }
    const char* name = autoplay ? "with --autoplay" : "replayed input";
    Print((std::string(name) + ", whole game").c_str(), whole.Summarise(kFrameTime));
    if (!mid.Empty()) {
      const FrameStats::Summary m = mid.Summarise(kFrameTime);
      Print((std::string(name) + ", mid-wave").c_str(), m);
      mids[autoplay ? 1 : 0] = m.mean;
    }
  }
  if (mids[0] > 0.0) std::printf("the built-in player costs %.2f us a frame mid-wave\n", mids[1] - mids[0]);
  return 0;
}
