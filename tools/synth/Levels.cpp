// See Levels.h.
#include "tools/synth/Levels.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Recipe.h"

namespace lk::synth {

// Makes one pass over the samples, keeping a total of squares and a running sum for the last 2205
// (0.05 s x 44100); empty input leaves every level at zero.
Levels Levels::Measure(const std::vector<float>& samples) {
  Levels levels;
  if (samples.empty()) return levels;
  levels.seconds = static_cast<double>(samples.size()) / kSampleRate;
  auto window = std::min<size_t>(samples.size(), static_cast<size_t>(kWindowSeconds * kSampleRate));
  double total = 0.0;
  double inWindow = 0.0;  // sum of squares of the last `window` samples
  for (size_t i = 0; i < samples.size(); ++i) {
    double square = static_cast<double>(samples[i]) * samples[i];
    levels.peak = std::max(levels.peak, std::abs(static_cast<double>(samples[i])));
    total += square;
    inWindow += square;
    if (i >= window) inWindow -= static_cast<double>(samples[i - window]) * samples[i - window];
    // Loudness counts full windows only. A sound shorter than 50 ms is a single window, so its
    // loudness equals its rms.
    if (i + 1 >= window)
      levels.loudness = std::max(levels.loudness, std::sqrt(std::max(0.0, inWindow) / window));
  }
  levels.rms = std::sqrt(total / samples.size());
  return levels;
}

}  // namespace lk::synth
