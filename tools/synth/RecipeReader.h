// Reads sounds.json into a RecipeBook and refuses anything it cannot make sense of: an unknown or
// misspelt field, a value of the wrong type or out of range, a track that does not fill the loop.
// Every refusal names the file, the sound and the field, so a typo in the data is found at once.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/synth/Recipe.h"

namespace lk::synth {

class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RecipeReader {
 public:
  // `source` names the data in messages (usually the file name).
  explicit RecipeReader(std::string source) : source_(std::move(source)) {}

  // Throws RecipeError on the first problem found.
  RecipeBook Read(const nlohmann::json& data) const;
  // Reads and parses a file; a missing file or broken JSON is a RecipeError too.
  static RecipeBook ReadFile(const std::filesystem::path& path);

 private:
  MusicRecipe ReadMusic(const nlohmann::json& data) const;
  EffectRecipe ReadEffect(const nlohmann::json& data, size_t index) const;

  std::string source_;
};

}  // namespace lk::synth
