// The level-4 game the benchmarks that draw replay: the recorded autoplay kept as a fixture, seed 7, run
// headless up to a frame, with a data folder of its own (made empty here; the caller removes it).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/Options.h"
#include "platform/sdl/SdlWindow.h"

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

// The offscreen window without vsync that the drawing benchmarks draw into; null (and a line on stderr) when
// none opens.
inline std::unique_ptr<lk::SdlWindow> OpenOffscreenWindow(const char* bench) {
  lk::WindowSettings settings;
  settings.offscreen = true;
  settings.vsync = false;
  std::string error;
  std::unique_ptr<lk::SdlWindow> window = lk::SdlWindow::Open(settings, &error);
  if (!window) std::fprintf(stderr, "%s: cannot open the offscreen window: %s\n", bench, error.c_str());
  return window;
}

}  // namespace lanekeep::bench
