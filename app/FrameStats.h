// The frame-time distribution of a run (--frame-stats): how long each frame took on the wall clock, and
// its summary printed at the end. A headless frame is the engine's whole frame; a window frame adds the
// drawing (the engine's draw phase) but not the wait for the display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lanekeep {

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
  bool Empty() const { return frames_.empty(); }
  // The summary of the frames from `from` (counted from 0) to the end; `frameTime` is the game time of
  // one frame (s).
  Summary Summarise(double frameTime, std::size_t from = 0) const;
  // "frame-stats: 600 frames; first 812.4 us; mean 14.2 us, p50 12.9, p90 17.0, p99 31.5, max 96.3 (after
  // the first: max 6.8x the median); 1173x real time"
  static std::string Describe(const Summary& summary);

 private:
  std::vector<double> frames_;
};

// A wall-clock reading in microseconds, for timing frames.
double NowMicroseconds();

}  // namespace lanekeep
