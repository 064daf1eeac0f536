// A second-order filter (the common "cookbook" biquad) used to shape the layers: a lowpass softens,
// a highpass thins, a bandpass picks out a band of noise. Coefficients may be changed between samples
// for sweeping cutoffs; the state carries over so a sweep does not click.
#pragma once

#include "tools/synth/Recipe.h"

namespace lk::synth {

class Biquad {
 public:
  // cutoff in Hz; it is kept below the Nyquist frequency so the filter stays stable.
  void Set(FilterType type, double cutoff, double q);
  double Process(double input);

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;  // transposed direct form II state
};

}  // namespace lk::synth
