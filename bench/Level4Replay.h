// The level-4 game the benchmarks that draw replay: the recorded autoplay kept as a fixture, seed 7, run
// headless up to a frame, with a data folder of its own (made empty here; the caller removes it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Options.h"

namespace lanekeep::bench {

inline Options Level4Replay(std::int64_t frames, const std::string& bench) {
  namespace fs = std::filesystem;
  Options options;
  options.scene = "level4";
  options.sceneGiven = true;
  options.headless = true;
  options.frames = frames;
  options.seed = 7;
  options.assetsDir = LANEKEEP_ASSETS_DIR;
  options.inputFile = fs::path(LANEKEEP_BENCH_FIXTURES) / "level4-autoplay-seed7.input";
  options.dataDir = fs::temp_directory_path() / ("lanekeep_" + bench + "_" + std::to_string(::getpid()));
  fs::remove_all(options.dataDir);
  fs::create_directories(options.dataDir);
  return options;
}

}  // namespace lanekeep::bench
