// How loud a sound is: its peak, its RMS over the whole sound, and its loudness (the RMS of its loudest
// 50 ms), which is closest to what the ear calls "louder". Used to keep every effect below the music.
#pragma once

#include <vector>

namespace lk::synth {

struct Levels {
  static constexpr double kWindowSeconds = 0.05;

  double peak = 0.0;      // largest |sample|, 0..1
  double rms = 0.0;       // over the whole sound
  double loudness = 0.0;  // RMS of the loudest window of kWindowSeconds
  double seconds = 0.0;

  static Levels Measure(const std::vector<float>& samples);
};

}  // namespace lk::synth
