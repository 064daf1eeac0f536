// The lanekeep executable: reads the command line and runs the game, in a window by default or headless
// with --headless.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>

#include <SDL.h>

#include "app/ContentCheck.h"
#include "app/Describe.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/WindowRunner.h"
#include "platform/ExitSignals.h"
#include "platform/FileLayer.h"

namespace {

// Where a window run keeps its stored settings: the per-user folder SDL names for the game (made if need
// be), or the engine's default when SDL cannot name one.
std::filesystem::path WindowDataDir(const std::filesystem::path& fallback) {
  char* path = SDL_GetPrefPath("lanekeep", "lanekeep");
  if (!path) return fallback;
  std::filesystem::path dir(path);
  SDL_free(path);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, so that SIGINT or SIGTERM at any moment ends the run in order rather than cutting it off.
  const bool signalsHandled = lk::ExitSignals::Install();
  // A reader that goes away (`lanekeep --trace | head`) must not kill the run before it saves: writes to
  // the closed pipe then just fail.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    lanekeep::ParseResult parsed =
        lanekeep::ParseOptions(argc, argv, lk::DefaultDataDir(), LANEKEEP_ASSETS_DIR);
    if (!parsed.options) {
      if (parsed.exitCode == 0) {
        std::fputs(parsed.message.c_str(), stdout);
      } else {
        std::fprintf(stderr, "lanekeep: error: %s\n", parsed.message.c_str());
      }
      return parsed.exitCode;
    }
    if (!signalsHandled) std::fputs("lanekeep: warning: cannot handle SIGINT and SIGTERM\n", stderr);
    lanekeep::Options& options = *parsed.options;
    if (options.checkContent) return lanekeep::RunContentCheck(options);
    if (options.describe) return lanekeep::RunDescribe();
    if (!options.headless && !options.dataDirGiven) options.dataDir = WindowDataDir(options.dataDir);
    // Printing the stored settings alone needs no window.
    if (options.headless || !options.RunsScene()) return lanekeep::HeadlessRunner(std::move(options)).Run();
    return lanekeep::WindowRunner(std::move(options)).Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lanekeep: error: internal error: %s\n", e.what());
  } catch (...) {
    std::fputs("lanekeep: error: internal error\n", stderr);
  }
  return 1;
}
