// See Synth.h.
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/RecipeReader.h"
#include "tools/synth/Voice.h"

namespace lk::synth {

namespace {

constexpr double kEdgeFade = 0.003;  // s of fade at an effect's end so that it always stops at silence

double PeakOf(const std::vector<double>& samples) {
  double peak = 0.0;
  for (double sample : samples)
    peak = std::max(peak, std::abs(sample));
  return peak;
}

// Scales the loudest sample to `peak`; a recipe that renders silence is a mistake in the data.
std::vector<float> Normalise(const std::vector<double>& samples, double peak, const std::string& name) {
  double loudest = PeakOf(samples);
  if (loudest < 1e-9) throw RecipeError("sound \"" + name + "\": renders silence (check the gains)");
  std::vector<float> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<float>(samples[i] * peak / loudest);
  return out;
}

// Soft saturation: loud parts are squeezed, quiet ones kept, which makes a hit denser and punchier.
void Drive(std::vector<double>& samples, double drive) {
  if (drive <= 0.0) return;
  double loudest = PeakOf(samples);
  if (loudest <= 0.0) return;
  double norm = std::tanh(drive);
  for (double& sample : samples)
    sample = std::tanh(drive * sample / loudest) / norm;
}

// Centres a loop on zero; an offset would waste headroom and thump when the music starts or stops.
void RemoveOffset(std::vector<double>& samples) {
  double mean = 0.0;
  for (double sample : samples)
    mean += sample;
  mean /= static_cast<double>(std::max<size_t>(1, samples.size()));
  for (double& sample : samples)
    sample -= mean;
}

void FadeOutEnd(std::vector<double>& samples) {
  auto fade = std::min<size_t>(samples.size(), static_cast<size_t>(kEdgeFade * kSampleRate));
  for (size_t i = 0; i < fade; ++i) {
    double u = static_cast<double>(i) / static_cast<double>(fade);  // 0 at the last sample
    samples[samples.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * u);
  }
}

// Each layer gets its own noise, and each variant its own set.
uint64_t LayerSeed(uint32_t seed, size_t layer) {
  return (static_cast<uint64_t>(seed) << 16) + layer;
}

}  // namespace

int64_t Synth::SampleCount(double seconds) {
  return static_cast<int64_t>(std::llround(seconds * kSampleRate));
}

std::vector<float> Synth::RenderEffect(const EffectRecipe& effect, const Variant& variant) {
  std::vector<double> mix(SampleCount(effect.duration), 0.0);
  Pitch pitch{std::pow(2.0, variant.semitones / 12.0), 0.0};
  for (size_t i = 0; i < effect.layers.size(); ++i) {
    const Layer& layer = effect.layers[i];
    Voice voice(layer, pitch, layer.length.value_or(0.0), LayerSeed(variant.seed, i));
    voice.AddTo(mix, SampleCount(layer.start), 1.0, false);
  }
  Drive(mix, effect.drive);
  FadeOutEnd(mix);
  return Normalise(mix, effect.peak, variant.name);
}

std::vector<float> Synth::RenderMusic(const MusicRecipe& music) {
  std::vector<double> loop(SampleCount(music.Duration()), 0.0);
  double beat = 60.0 / music.tempo;  // s
  uint64_t noteCount = 0;
  for (const Track& track : music.tracks) {
    const Instrument& instrument = music.instruments.at(track.instrument);
    double stepSeconds = track.step * beat;
    for (const Note& note : track.notes) {
      double start = note.step * stepSeconds;
      double held = note.steps * stepSeconds * track.gate;
      std::vector<double> tones = note.frequencies.empty() ? std::vector<double>{0.0} : note.frequencies;
      for (double hz : tones) {
        ++noteCount;
        for (size_t i = 0; i < instrument.layers.size(); ++i) {
          const Layer& layer = instrument.layers[i];
          Voice voice(layer, Pitch{1.0, hz}, held - layer.start,
                      LayerSeed(static_cast<uint32_t>(noteCount), i));
          voice.AddTo(loop, SampleCount(start + layer.start), track.gain * note.velocity, true);
        }
      }
    }
  }
  RemoveOffset(loop);
  Drive(loop, music.drive);  // sample by sample, so the loop stays seamless
  return Normalise(loop, music.peak, music.name);
}

}  // namespace lk::synth
