// See Biquad.h.
#include "tools/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lk::synth {

// Works out the coefficients for Process, all divided by a0 so that it need not divide. The stored
// state is left alone, so a change of cutoff does not reset the sound. The q must not be zero.
void Biquad::Set(FilterType type, double cutoff, double q) {
  double hz = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
  double w = 2.0 * std::numbers::pi * hz / kSampleRate;
  double alpha = std::sin(w) / (2.0 * q);
  double c = std::cos(w);
  double a0 = 1.0 + alpha;
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
  switch (type) {
    case FilterType::kLowpass:
      b0 = b2 = (1.0 - c) / 2.0;
      b1 = 1.0 - c;
      break;
    case FilterType::kHighpass:
      b0 = b2 = (1.0 + c) / 2.0;
      b1 = -(1.0 + c);
      break;
    case FilterType::kBandpass:  // 0 dB at the centre, whatever the q
      b0 = alpha;
      b2 = -alpha;
      break;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * c / a0;
  a2_ = (1.0 - alpha) / a0;
}

// The order matters: z1_ takes in the old z2_ before that is overwritten.
double Biquad::Process(double input) {
  double output = b0_ * input + z1_;
  z1_ = b1_ * input - a1_ * output + z2_;
  z2_ = b2_ * input - a2_ * output;
  return output;
}

}  // namespace lk::synth
