/*
 * Run passes this object to the session as its driver, and the session calls back SystemsStarted
 * and then RunFrames, which steps the engine in a plain loop and times each step when
 * --frame-stats is on.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/FrameStats.h"

namespace lanekeep {

namespace {
// How many of the longest frames --frame-stats lists.
constexpr std::size_t kSlowestShown = 8;
}  // namespace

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
    // Asked between frames, so a stop never cuts one short, and the frames already run are still
    // reported below.
    if (session.StopRequested(frame, frames) || session.CareerDone()) break;
    const FrameMarks before = timed ? FrameMarks::Of(session.GetEngine()) : FrameMarks{};
    const double cpuStart = timed ? ThreadCpuMicroseconds() : 0.0;
    const double start = timed ? NowMicroseconds() : 0.0;
    // The loop counts from 0 but FrameTime from 1; a replay's recorded time wins over the fixed
    // one.
    session.GetEngine().Frame(session.FrameTime(frame + 1, frameTime));
    if (timed) {
      // Taken before the second marks, so gathering them stays out of the wall time.
      const double took = NowMicroseconds() - start;
      stats.Add(took, ThreadCpuMicroseconds() - cpuStart,
                FrameMarks::Changes(before, FrameMarks::Of(session.GetEngine())));
    }
  }
  if (!timed) return;
  std::printf("%s\n", FrameStats::Describe(stats.Summarise(frameTime)).c_str());
  for (const std::string& line : stats.DescribeSlowest(kSlowestShown))
    std::printf("%s\n", line.c_str());
}

}  // namespace lanekeep
