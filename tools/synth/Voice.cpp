// See Voice.h.
#include "tools/synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lk::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kFilterUpdateSamples = 16;  // a sweeping cutoff is recomputed this often (0.4 ms)
constexpr double kFilterTail = 0.01;      // s

double GlideAt(const Glide& glide, double t) {
  if (glide.glide <= 0.0) return glide.start;
  return glide.end + (glide.start - glide.end) * std::exp(-t / glide.glide);
}

double Fraction(double x) {
  return x - std::floor(x);
}

// Smooths the jump of a saw or square wave over one sample on each side so the harmonics above the
// Nyquist frequency do not fold back as harsh aliases.
double PolyBlep(double phase, double dt) {
  if (phase < dt) {
    double x = phase / dt;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    double x = (phase - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

}  // namespace

Voice::Voice(const Layer& layer, const Pitch& pitch, double hold, uint64_t seed)
    : layer_(layer),
      pitch_(pitch),
      hold_(std::max(0.0, hold)),
      length_(static_cast<int64_t>(std::ceil((hold_ + layer.envelope.release) * kSampleRate)) + 1),
      noiseState_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
  // A saw starts mid-ramp, at zero, like the other waves.
  if (layer.wave == Wave::kSaw) phase_ = 0.5;
  if (layer.wave == Wave::kNoise) heldNoise_ = NextNoise();
  if (layer.filter) {
    filter_.Set(layer.filter->type, Cutoff(0.0), layer.filter->q);
    length_ += static_cast<int64_t>(kFilterTail * kSampleRate);  // the filter rings on after the source stops
  }
}

double Voice::HeldLevel(double t) const {
  const Envelope& envelope = layer_.envelope;
  double attack = std::max(envelope.attack, 1.0 / kSampleRate);  // so every voice starts from silence
  if (t < attack) return t / attack;
  t -= attack;
  if (t < envelope.hold) return 1.0;
  t -= envelope.hold;
  if (envelope.decay <= 0.0) return envelope.sustain;
  return envelope.sustain + (1.0 - envelope.sustain) * std::exp(-t / envelope.decay);
}

double Voice::Level(double t) const {
  if (t < hold_) return HeldLevel(t);
  double release = layer_.envelope.release;
  double u = release > 0.0 ? (t - hold_) / release : 1.0;
  if (u >= 1.0) return 0.0;
  return HeldLevel(hold_) * (1.0 - u) * (1.0 - u);
}

double Voice::Frequency(double t) const {
  double hz = layer_.freq ? GlideAt(*layer_.freq, t) : pitch_.noteHz * layer_.ratio;
  hz *= pitch_.scale;
  if (layer_.vibratoDepth > 0.0) {
    hz *= std::pow(2.0, layer_.vibratoDepth / 12.0 * std::sin(kTwoPi * layer_.vibratoRate * t));
  }
  return std::min(hz, 0.49 * kSampleRate);
}

double Voice::Cutoff(double t) const {
  return GlideAt(layer_.filter->cutoff, t) * pitch_.scale;
}

double Voice::NextNoise() {
  // splitmix64: the same seed gives the same noise with every compiler and library.
  uint64_t z = (noiseState_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

double Voice::Oscillate(double hz) {
  double dt = hz / kSampleRate;
  double value = 0.0;
  switch (layer_.wave) {
    case Wave::kSine:
      value = std::sin(kTwoPi * phase_);
      break;
    case Wave::kTriangle:
      value = 1.0 - 4.0 * std::abs(Fraction(phase_ + 0.25) - 0.5);
      break;
    case Wave::kSaw:
      value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Wave::kSquare:
      // Less its mean, so that a narrow pulse does not push the mix off centre.
      value = (phase_ < layer_.duty ? 1.0 : -1.0) + PolyBlep(phase_, dt) -
              PolyBlep(Fraction(phase_ + 1.0 - layer_.duty), dt) - (2.0 * layer_.duty - 1.0);
      break;
    case Wave::kNoise:
      // Without a frequency every sample is new (white noise); with one, a value is held per cycle.
      if (!layer_.freq || phase_ + dt >= 1.0) heldNoise_ = NextNoise();
      value = heldNoise_;
      break;
  }
  phase_ = Fraction(phase_ + dt);
  return value;
}

void Voice::AddTo(std::vector<double>& out, int64_t offset, double gain, bool wrap) {
  const auto size = static_cast<int64_t>(out.size());
  if (size == 0) return;
  bool sweeping = layer_.filter && layer_.filter->cutoff.glide > 0.0;
  for (int64_t i = 0; i < length_; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double sample = Oscillate(Frequency(t)) * Level(t);
    if (layer_.filter) {
      if (sweeping && i % kFilterUpdateSamples == 0)
        filter_.Set(layer_.filter->type, Cutoff(t), layer_.filter->q);
      sample = filter_.Process(sample);
    }
    int64_t at = offset + i;
    if (wrap) at = ((at % size) + size) % size;
    if (at >= 0 && at < size) out[at] += gain * layer_.gain * sample;
  }
}

}  // namespace lk::synth
