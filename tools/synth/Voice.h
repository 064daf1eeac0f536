// One layer sounding once: an oscillator or noise source shaped by the layer's envelope and filter,
// mixed into a buffer of samples. Effects make one voice per layer; the music one per layer per note.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Biquad.h"
#include "tools/synth/Recipe.h"

namespace lk::synth {

// How a layer is pitched when it sounds.
struct Pitch {
  double scale = 1.0;   // multiplies every frequency of the layer, its filter's included
  double noteHz = 0.0;  // the music note's frequency, for layers pitched by `ratio`
};

class Voice {
 public:
  // `hold` is how long (s) the layer is held before its envelope lets go; `seed` picks its noise.
  Voice(const Layer& layer, const Pitch& pitch, double hold, uint64_t seed);

  // Samples from the first until the release has faded to silence.
  int64_t Length() const { return length_; }

  // Adds gain times the voice to `out`, its first sample at index `offset`. With `wrap`, samples past
  // the end of `out` continue at its start, as they would in a loop; without it they are dropped.
  void AddTo(std::vector<double>& out, int64_t offset, double gain, bool wrap);

 private:
  double Level(double t) const;
  double HeldLevel(double t) const;
  double Frequency(double t) const;
  double Cutoff(double t) const;
  double Oscillate(double hz);
  double NextNoise();

  const Layer& layer_;
  Pitch pitch_;
  double hold_;
  int64_t length_;
  double phase_ = 0.0;  // 0..1 through the current cycle
  double heldNoise_ = 0.0;
  uint64_t noiseState_;
  Biquad filter_;
};

}  // namespace lk::synth
