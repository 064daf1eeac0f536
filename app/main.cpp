// The lanekeep executable: reads the command line and runs the game. There is no window yet, so every run
// is headless.
#include <csignal>
#include <cstdio>
#include <exception>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/ExitSignals.h"
#include "platform/FileLayer.h"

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
    lanekeep::HeadlessRunner runner(std::move(*parsed.options));
    return runner.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lanekeep: error: internal error: %s\n", e.what());
  } catch (...) {
    std::fputs("lanekeep: error: internal error\n", stderr);
  }
  return 1;
}
