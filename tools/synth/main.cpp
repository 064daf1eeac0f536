// lanekeep-synth: makes the game's sound files from the recipes in sounds.json.
//   lanekeep-synth OUTPUT_DIR [--recipes FILE] [--levels]
// Refuses (exit status 1, nothing written) a recipe it cannot read and a set in which an effect would
// be louder than the music, so a bad edit fails the build instead of shipping.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/RecipeReader.h"
#include "tools/synth/SoundSet.h"

#ifndef LANEKEEP_SYNTH_RECIPES
#define LANEKEEP_SYNTH_RECIPES "sounds.json"
#endif

namespace {

struct Options {
  std::filesystem::path output;
  std::filesystem::path recipes = LANEKEEP_SYNTH_RECIPES;
  bool levels = false;
};

constexpr const char* kUsage = "usage: lanekeep-synth OUTPUT_DIR [--recipes FILE] [--levels]\n";

bool ParseArguments(int argc, char** argv, Options& options) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--recipes" && i + 1 < args.size()) {
      options.recipes = args[++i];
    } else if (args[i] == "--levels") {
      options.levels = true;
    } else if (!args[i].starts_with("-") && options.output.empty()) {
      options.output = args[i];
    } else {
      return false;
    }
  }
  return !options.output.empty();
}

void PrintLevels(const lk::synth::Sound& sound) {
  const lk::synth::Levels& l = sound.levels;
  std::printf("  %-20s %6.2f s  peak %.3f  rms %.3f  loudness %.3f\n", sound.name.c_str(), l.seconds, l.peak,
              l.rms, l.loudness);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    auto book = lk::synth::RecipeReader::ReadFile(options.recipes);
    auto set = lk::synth::SoundSet::Render(book);
    if (options.levels) {
      PrintLevels(set.Music());
      for (const auto& effect : set.Effects())
        PrintLevels(effect);
    }
    auto problems = set.LevelProblems();
    for (const auto& problem : problems)
      std::fprintf(stderr, "lanekeep-synth: louder than the music: %s\n", problem.c_str());
    if (!problems.empty()) return 1;
    set.Write(options.output);
    std::printf("lanekeep-synth: wrote %zu sounds to %s\n", set.Effects().size() + 1,
                options.output.string().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lanekeep-synth: %s\n", error.what());
    return 1;
  }
  return 0;
}
