// Every sound of the game rendered from one RecipeBook, with the rule that keeps the mix balanced:
// no effect may be louder than the music, neither in its peak nor in its loudness (Levels).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/Levels.h"
#include "tools/synth/Recipe.h"

namespace lk::synth {

struct Sound {
  std::string name;  // file name without ".wav"
  std::vector<float> samples;
  Levels levels;
};

class SoundSet {
 public:
  // Renders the music and every variant of every effect.
  static SoundSet Render(const RecipeBook& book);

  const Sound& Music() const { return music_; }
  const std::vector<Sound>& Effects() const { return effects_; }

  // One line per effect that is louder than the music; empty when the set is balanced.
  std::vector<std::string> LevelProblems() const;

  // Writes name.wav for every sound into `dir` (created if needed); throws std::runtime_error.
  void Write(const std::filesystem::path& dir) const;

 private:
  Sound music_;
  std::vector<Sound> effects_;
};

}  // namespace lk::synth
