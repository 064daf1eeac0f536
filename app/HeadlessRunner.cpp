#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/FrameStats.h"

namespace lanekeep {

HeadlessRunner::HeadlessRunner(Options options, std::string notice)
    : session_(std::move(options)), notice_(std::move(notice)) {}

int HeadlessRunner::Run() {
  return session_.Run(*this);
}

void HeadlessRunner::SystemsStarted(GameSession& session) {
  if (!notice_.empty()) session.GetLog().Info(notice_);
}

void HeadlessRunner::RunFrames(GameSession& session) {
  const std::int64_t frames = session.GetOptions().frames;
  const float frameTime = static_cast<float>(session.GetOptions().frameTime);
  const bool timed = session.GetOptions().frameStats;
  FrameStats stats;
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    if (session.StopRequested(frame, frames) || session.CareerDone()) break;
    const double start = timed ? NowMicroseconds() : 0.0;
    session.GetEngine().Frame(session.FrameTime(frame + 1, frameTime));
    if (timed) stats.Add(NowMicroseconds() - start);
  }
  if (timed) std::printf("%s\n", FrameStats::Describe(stats.Summarise(frameTime)).c_str());
}

}  // namespace lanekeep
