// Game logic per frame on a real level: replays a recorded level-4 game (the built-in player's, seed 7,
// kept in bench/fixtures) headless through the same session the game runs, and times every engine frame.
// Then plays the same game with the built-in player itself, so the difference is what the player costs.
// Reports mean, median and p99 microseconds per frame and the real-time multiple, for the whole game and
// for the middle of it (40 s to 80 s: waves 4 to 6 with the boss walking in).
//
// The runs repeat the same game frame by frame, so a frame's work is the same in each: "steady" figures take
// each frame's shortest time over the repeats, which leaves out most of what other programs on the machine
// cost (a frame preempted in one run is rarely preempted in all). `--slowest N` lists the N frames longest
// in that steady view, with the frame number (from 1, as --frames counts), to find the work that makes them.
//
// `--profile A-B` switches callgrind's collection on for frames A to B only (run the program under
// `valgrind --tool=callgrind --collect-atstart=no`; without valgrind it does nothing), and `--only replay` or
// `--only autoplay` runs one of the two games, so that the instructions of a few frames can be counted.
//
//   replay_bench [--frames N] [--repeat R] [--slowest N] [--profile A-B] [--only replay|autoplay]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LANEKEEP_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define LANEKEEP_TOGGLE_COLLECT()
#endif

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "bench/Level4Replay.h"

namespace {

namespace fs = std::filesystem;
using lanekeep::FrameStats;

constexpr double kFrameTime = 0.016667;
// Mid-wave: from 40 s to 80 s of game time.
constexpr std::int64_t kMidFrom = 2400;
constexpr std::int64_t kMidTo = 4800;

// Times each engine frame of the session (µs, frame by frame).
// Frames `from` to `to` (from 1) are profiled; none when `from` is 0.
struct ProfiledFrames {
  std::int64_t from = 0;
  std::int64_t to = 0;
};

class TimedFrames : public lanekeep::SessionDriver {
 public:
  TimedFrames(std::int64_t frames, std::vector<double>& times, ProfiledFrames profiled)
      : frames_(frames), times_(times), profiled_(profiled) {}
  void RunFrames(lanekeep::GameSession& session) override {
    times_.clear();
    for (std::int64_t frame = 1; frame <= frames_; ++frame) {
      const float dt = session.FrameTime(frame, static_cast<float>(kFrameTime));
      if (frame == profiled_.from) LANEKEEP_TOGGLE_COLLECT();
      const double start = lanekeep::NowMicroseconds();
      session.GetEngine().Frame(dt);
      times_.push_back(lanekeep::NowMicroseconds() - start);
      if (profiled_.from > 0 && frame == profiled_.to) LANEKEEP_TOGGLE_COLLECT();
    }
  }

 private:
  std::int64_t frames_;
  std::vector<double>& times_;
  ProfiledFrames profiled_;
};

void AddFrames(const std::vector<double>& times, FrameStats& whole, FrameStats& mid) {
  for (std::size_t frame = 0; frame < times.size(); ++frame) {
    whole.Add(times[frame]);
    if (static_cast<std::int64_t>(frame) >= kMidFrom && static_cast<std::int64_t>(frame) < kMidTo)
      mid.Add(times[frame]);
  }
}

bool RunOnce(bool autoplay, std::int64_t frames, std::vector<double>& times, ProfiledFrames profiled) {
  // A fresh data folder each run, as the recording was made with; the built-in player instead of the
  // recording with `autoplay`.
  lanekeep::Options options = lanekeep::bench::Level4Replay(frames, "replay_bench");
  if (autoplay) {
    options.autoplay = true;
    options.inputFile.reset();
  }
  TimedFrames driver(frames, times, profiled);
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

void PrintSlowest(const char* what, const std::vector<double>& steady, int count) {
  std::vector<std::size_t> order(steady.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto shown = std::min<std::size_t>(static_cast<std::size_t>(count), order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                    [&](std::size_t a, std::size_t b) { return steady[a] > steady[b]; });
  std::printf("%s, slowest frames (steady):", what);
  for (std::size_t i = 0; i < shown; ++i)
    std::printf(" %zu:%.1f", order[i] + 1, steady[order[i]]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t frames = 9000;
  int repeat = 3;
  int slowest = 0;
  ProfiledFrames profiled;
  std::string only;
  bool usable = true;
  for (int i = 1; i < argc; i += 2) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) {
      usable = false;
    } else if (arg == "--frames") {
      frames = std::atoll(value);
    } else if (arg == "--repeat") {
      repeat = std::atoi(value);
    } else if (arg == "--slowest") {
      slowest = std::atoi(value);
    } else if (arg == "--profile") {
      long long from = 0;
      long long to = 0;
      usable = std::sscanf(value, "%lld-%lld", &from, &to) == 2 && from >= 1 && to >= from;
      profiled = {from, to};
    } else if (arg == "--only") {
      only = value;
      usable = only == "replay" || only == "autoplay";
    } else {
      usable = false;
    }
  }
  if (!usable || frames < 1 || repeat < 1 || slowest < 0) {
    std::fprintf(stderr,
                 "usage: replay_bench [--frames N] [--repeat R] [--slowest N] [--profile A-B] "
                 "[--only replay|autoplay]\n");
    return 2;
  }
  double mids[2] = {0.0, 0.0};
  for (const bool autoplay : {false, true}) {
    if (!only.empty() && autoplay != (only == "autoplay")) continue;
    FrameStats whole;
    FrameStats mid;
    std::vector<double> steady;
    std::vector<double> times;
    for (int r = 0; r < repeat; ++r) {
      // Only the first run is profiled.
      if (!RunOnce(autoplay, frames, times, r == 0 ? profiled : ProfiledFrames{})) {
        std::fprintf(stderr, "replay_bench: the level-4 session failed\n");
        return 1;
      }
      AddFrames(times, whole, mid);
      if (steady.empty()) steady = times;
      for (std::size_t f = 0; f < std::min(steady.size(), times.size()); ++f)
        steady[f] = std::min(steady[f], times[f]);
    }
    const std::string name = autoplay ? "with --autoplay" : "replayed input";
    Print((name + ", whole game").c_str(), whole.Summarise(kFrameTime));
    if (!mid.Empty()) {
      const FrameStats::Summary m = mid.Summarise(kFrameTime);
      Print((name + ", mid-wave").c_str(), m);
      mids[autoplay ? 1 : 0] = m.mean;
    }
    if (repeat > 1) {
      FrameStats steadyWhole;
      FrameStats steadyMid;
      AddFrames(steady, steadyWhole, steadyMid);
      Print((name + ", steady, whole").c_str(), steadyWhole.Summarise(kFrameTime));
      if (!steadyMid.Empty()) Print((name + ", steady, mid").c_str(), steadyMid.Summarise(kFrameTime));
      const FrameStats::Summary later = steadyWhole.Summarise(kFrameTime, 1);
      std::printf("%s, steady, after the first frame: longest %.1fx the median\n", name.c_str(),
                  later.max / std::max(later.p50, 1e-9));
    }
    if (slowest > 0) PrintSlowest(name.c_str(), steady, slowest);
  }
  if (mids[0] > 0.0 && mids[1] > 0.0)
    std::printf("the built-in player costs %.2f us a frame mid-wave\n", mids[1] - mids[0]);
  return 0;
}
