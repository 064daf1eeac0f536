// Runs the game with no window: the session's scene for a fixed number of frames at a fixed frame time,
// then the dump and the stored settings are written.
#pragma once

#include <string>

#include "app/GameSession.h"
#include "app/Options.h"

namespace lanekeep {

class HeadlessRunner : public SessionDriver {
 public:
  // `notice` is said once, before the scene loads (why a window run goes on without a window).
  explicit HeadlessRunner(Options options, std::string notice = {});

  // The exit code of the process (see GameSession::Run).
  int Run();

  void SystemsStarted(GameSession& session) override;
  void RunFrames(GameSession& session) override;

 private:
  GameSession session_;
  std::string notice_;
};

}  // namespace lanekeep
