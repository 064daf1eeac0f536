// See SoundSet.h.
#include "tools/synth/SoundSet.h"

#include <cstdio>

#include "tools/synth/Synth.h"
#include "tools/synth/Wav.h"

namespace lk::synth {

namespace {

// One 16-bit step, so that rounding to the file's format cannot make an equal peak look louder.
constexpr double kQuantum = 1.0 / 32767.0;

// Measures before the samples are moved into the Sound, since the moved-from vector can no longer
// be relied on.
Sound Measured(std::string name, std::vector<float> samples) {
  Levels levels = Levels::Measure(samples);
  return Sound{std::move(name), std::move(samples), levels};
}

// The name is joined outside the fixed buffer, so its length cannot cut the numbers off. A line
// reads "laser_1: peak 0.8123 is above the music's 0.8000".
std::string TooLoud(const std::string& name, const char* measure, double effect, double music) {
  char text[128];
  std::snprintf(text, sizeof text, ": %s %.4f is above the music's %.4f", measure, effect, music);
  return name + text;
}

}  // namespace

SoundSet SoundSet::Render(const RecipeBook& book) {
  SoundSet set;
  set.music_ = Measured(book.music.name, Synth::RenderMusic(book.music));
  for (const EffectRecipe& effect : book.effects) {
    for (const Variant& variant : effect.variants) {
      // Sounds are stored in recipe order, variants in turn, and named after the variant, which is
      // also the file name.
      set.effects_.push_back(Measured(variant.name, Synth::RenderEffect(effect, variant)));
    }
  }
  return set;
}

std::vector<std::string> SoundSet::LevelProblems() const {
  std::vector<std::string> problems;
  const Levels& music = music_.levels;
  for (const Sound& effect : effects_) {
    // Peak and loudness are tested separately, so one effect can add two lines. Matching the
    // music's level is allowed.
    if (effect.levels.peak > music.peak + kQuantum) {
      problems.push_back(TooLoud(effect.name, "peak", effect.levels.peak, music.peak));
    }
    if (effect.levels.loudness > music.loudness + kQuantum) {
      problems.push_back(TooLoud(effect.name, "loudness", effect.levels.loudness, music.loudness));
    }
  }
  return problems;
}

void SoundSet::Write(const std::filesystem::path& dir) const {
  // Must come before the first write; a folder that already exists is no error.
  std::filesystem::create_directories(dir);
  WriteWav(dir / (music_.name + ".wav"), music_.samples);
  for (const Sound& effect : effects_)
    WriteWav(dir / (effect.name + ".wav"), effect.samples);
}

}  // namespace lk::synth
