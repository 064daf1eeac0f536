// Runs the game in a window: the session's scene drawn, heard and played with mouse and touch until the
// window closes (or for --frames frames when given). With --screenshot it runs offscreen at the fixed frame
// time and writes the last frame as a PNG. When no window can be opened at all, the run goes on without
// one, as with --headless, and says so.
#pragma once

#include <cstdint>
#include <memory>

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "app/Options.h"

namespace lk {
class SdlApp;
class SdlAudio;
class SdlWindow;
}  // namespace lk

namespace lanekeep {

class WindowRunner : public SessionDriver {
 public:
  explicit WindowRunner(Options options);
  ~WindowRunner() override;

  // The exit code of the process (see GameSession::Run); 1 also when the screenshot cannot be taken.
  int Run();

  lk::AudioBackend* Audio() override;
  void SystemsStarted(GameSession& session) override;
  void RunFrames(GameSession& session) override;
  void Stopping(GameSession& session) override;

 private:
  // What --frame-stats notes of a frame: the engine's marks and the renderer's decodes and controls.
  FrameMarks Marks(GameSession& session) const;
  // The frame time of the next frame (s): the fixed --dt for a screenshot, else the real time since the
  // last one.
  float NextFrameTime();
  void OpenAudio(GameSession& session);

  Options options_;
  std::unique_ptr<lk::SdlWindow> window_;
  std::unique_ptr<lk::SdlAudio> audio_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<lk::SdlApp> app_;
  std::uint64_t lastCounter_ = 0;
  bool screenshotFailed_ = false;
  // When the window opened (µs on the frame-stats clock).
  double windowOpened_ = 0.0;
  // When the first frame was shown (µs on the frame-stats clock; 0: none yet).
  double firstShown_ = 0.0;
  // Frames run in the browser's loop, and whether the first scene's images are decoded.
  std::int64_t webFrame_ = 0;
  bool webReady_ = false;
};

}  // namespace lanekeep
