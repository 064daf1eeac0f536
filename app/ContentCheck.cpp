#include "app/ContentCheck.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "game/GameTypes.h"
#include "game/misc/ContentChecker.h"
#include "game/misc/ContentCheckerLevels.h"
#include "platform/Engine.h"
#include "platform/EngineSystems.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

namespace lanekeep {

namespace {

void PrintLine(std::FILE* stream, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
}

// A fresh folder of its own under the system's temporary folder (made by mkdtemp, so no other process
// owns it), removed with its content at the end.
struct ScratchDir {
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lanekeep-check-content-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary settings folder");
    path = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path path;
};

}  // namespace

int RunContentCheck(const Options& options) {
  lk::Log log;
  log.SetSink([](lk::LogLevel level, std::string_view line) {
    std::string text = "lanekeep: ";
    if (level == lk::LogLevel::Warning) text += "warning: ";
    if (level == lk::LogLevel::Error) text += "error: ";
    text += line;
    PrintLine(stderr, text);
  });
  try {
    lk::NativeFileLayer files;
    // The scenes are checked as a new player meets them, on an empty store; what the scripts' creation hooks
    // store lands in a throwaway folder, never in the player's data.
    const ScratchDir scratch;
    lk::Settings settings(files, scratch.path, log);
    lk::Engine engine(log);
    engine.SetSettings(&settings);
    engine.Rng().Seed(options.seed);
    RegisterGameTypes(engine.Types());
    lk::EngineSystems systems(engine, files, options.assetsDir, LANEKEEP_SOUNDS_DIR);
    const std::vector<std::string> scenes = systems.Scenes().KnownScenes();
    if (scenes.empty()) {
      log.Error("no scenes were found in " + (options.assetsDir / "scenes").string());
      return 1;
    }
    ContentChecker checker;
    // Image names are checked against the art manifest when the assets have one.
    std::string artError;
    checker.artNames = ReadArtNames(options.assetsDir / "art" / "art.json", artError);
    if (!artError.empty()) {
      log.Error(artError);
      return 1;
    }
    // A catalog with the menu is the whole game: its levels are the campaign's, built from the roster and
    // carrying the flying carriers. A test yard without the menu is checked for its layout only.
    if (ContentChecker::HoldsTheMenu(scenes)) checker.assetsDir = options.assetsDir;
    int problems = 0;
    for (const std::string& line : ContentChecker::CheckCatalog(scenes)) {
      PrintLine(stdout, line);
      ++problems;
    }
    for (const std::string& scene : scenes) {
      for (const std::string& line : checker.CheckScene(engine, scene)) {
        PrintLine(stdout, line);
        ++problems;
      }
    }
    std::fflush(stdout);
    return problems == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    log.Error(std::string("internal error: ") + e.what());
  }
  return 1;
}

}  // namespace lanekeep
