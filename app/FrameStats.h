// The frame-time distribution of a run (--frame-stats): how long each frame took on the wall clock, and
// its summary printed at the end. A headless frame is the engine's whole frame; a window frame adds the
// drawing (the engine's draw phase) but not the wait for the display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lk {
class Engine;
}

namespace lanekeep {

// Counters read before and after a frame, to say what that frame did that most frames do not.
struct FrameMarks {
  int settingsWrites = 0;
  std::vector<const void*> scenes;
  bool loading = false;
  // Window runs: images decoded so far and the screen UI's controls of the last drawn frame.
  std::size_t imagesDecoded = 0;
  std::size_t screenControls = 0;

  // The engine's part: the settings' file writes, the scenes in play, whether a load is under way.
  static FrameMarks Of(const lk::Engine& engine);
  // "settings saved; scenes changed; 3 images decoded; screen controls 41 -> 57", or "" when nothing.
  static std::string Changes(const FrameMarks& before, const FrameMarks& after);
};

class FrameStats {
 public:
  struct Summary {
    std::size_t frames = 0;
    // Microseconds.
    double first = 0.0;
    double mean = 0.0;
    double p50 = 0.0;
    double p90 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
    // The longest frame after the first over the median of them.
    double worstOverMedian = 0.0;
    // Game seconds run per wall-clock second, at the run's frame time.
    double realTimeMultiple = 0.0;
  };

  // Time of one frame (µs).
  void Add(double microseconds) { frames_.push_back(microseconds); }
  // One frame's wall time, the game thread's CPU time in it (µs) and what it did besides (FrameMarks).
  void Add(double microseconds, double threadCpu, std::string changes);
  bool Empty() const { return frames_.empty(); }
  // The summary of the frames from `from` (counted from 0) to the end; `frameTime` is the game time of
  // one frame (s).
  Summary Summarise(double frameTime, std::size_t from = 0) const;
  // "frame-stats: 600 frames; first 812.4 us; mean 14.2 us, p50 12.9, p90 17.0, p99 31.5, max 96.3 (after
  // the first: max 6.8x the median); 1173x real time"
  static std::string Describe(const Summary& summary);
  // For frames added with their CPU time: the game thread's CPU time after the first frame, and the
  // `count` longest frames after the first, longest first, numbered from 1 as the run counts them:
  // "frame-stats: thread CPU after the first: p50 2101.0 us, p99 3012.5, max 3391.0 (1.6x the median)"
  // "frame-stats: slowest 1: frame 3104, 8412.3 us, thread CPU 2290.1 us (1.1x its median): settings saved"
  std::vector<std::string> DescribeSlowest(std::size_t count) const;

 private:
  std::vector<double> frames_;
  std::vector<double> cpu_;
  std::vector<std::string> changes_;
};

// A wall-clock reading in microseconds, for timing frames.
double NowMicroseconds();
// The CPU time the calling thread has used, in microseconds: a frame preempted by another program takes
// longer on the wall clock, not on this one.
double ThreadCpuMicroseconds();

}  // namespace lanekeep
