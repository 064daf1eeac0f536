/*
 * Measures frames and words the results as log lines. FrameStats keeps wall times, CPU times and
 * change texts in three lists that share the frame's index, and FrameMarks supplies the texts by
 * comparing the counters from either side of a frame. Summarise and DescribeSlowest sort copies or
 * indexes, never the lists themselves, so frames can still be added afterwards. Both set the first
 * frame apart when they compare the worst with the median.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>

#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

namespace lanekeep {

namespace {

// The value at a fraction of the sorted samples (nearest rank).
double Percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  // With 10 samples, 0.5 gives rank 5 and index 4, while 0.99 gives ceil(9.9) = 10 and index 9.
  // The clamp keeps a fraction of 0 from giving rank 0, which would wrap below the first index.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string Number(double value) {
  char text[32];
  // The decimal is dropped from 100 up: 14.23 prints as "14.2" and 812.4 as "812".
  std::snprintf(text, sizeof text, value >= 100.0 ? "%.0f" : "%.1f", value);
  return text;
}

}  // namespace

double NowMicroseconds() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, but its starting point is
  // arbitrary, so only differences between readings mean anything.
  return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuMicroseconds() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0.0;
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

FrameMarks FrameMarks::Of(const lk::Engine& engine) {
  FrameMarks marks;
  if (const lk::Settings* settings = engine.GetSettings()) marks.settingsWrites = settings->FileWrites();
  // The addresses are kept for comparison only and are not followed, so marks may outlive the
  // scenes they were taken from.
  for (const auto& scene : engine.Scenes())
    marks.scenes.push_back(scene.get());
  if (const lk::SceneManager* scenes = engine.GetSceneManager()) marks.loading = scenes->LoadUnderWay();
  return marks;
}

std::string FrameMarks::Changes(const FrameMarks& before, const FrameMarks& after) {
  std::string out;
  const auto add = [&](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  if (after.settingsWrites != before.settingsWrites) add("settings saved");
  if (after.scenes != before.scenes) add("scenes changed");
  // Either side counts, so the frames in which a load begins or ends are marked as well.
  if (before.loading || after.loading) add("a scene loading");
  if (after.imagesDecoded != before.imagesDecoded)
    add(std::to_string(after.imagesDecoded - before.imagesDecoded) + " images decoded");
  if (after.screenControls != before.screenControls)
    add("screen controls " + std::to_string(before.screenControls) + " -> " +
        std::to_string(after.screenControls));
  return out;
}

void FrameStats::Add(double microseconds, double threadCpu, std::string changes) {
  frames_.push_back(microseconds);
  // Frames added by wall time alone leave these lists short. Padding up to the previous frame
  // keeps the indexes matched: after two such frames, cpu_ grows to 2 zeros and this frame's value
  // lands at index 2.
  cpu_.resize(frames_.size() - 1, 0.0);
  changes_.resize(frames_.size() - 1);
  cpu_.push_back(threadCpu);
  changes_.push_back(std::move(changes));
}

std::vector<std::string> FrameStats::DescribeSlowest(std::size_t count) const {
  std::vector<std::string> lines;
  // The sizes differ when the latest frame came without CPU time. With fewer than two frames there
  // is nothing after the first to describe.
  if (cpu_.size() != frames_.size() || frames_.size() < 2) return lines;
  std::vector<double> cpu(cpu_.begin() + 1, cpu_.end());
  std::sort(cpu.begin(), cpu.end());
  const double median = Percentile(cpu, 0.5);
  lines.push_back("frame-stats: thread CPU after the first: p50 " + Number(median) + " us, p99 " +
                  Number(Percentile(cpu, 0.99)) + ", max " + Number(cpu.back()) + " (" +
                  Number(median > 0.0 ? cpu.back() / median : 0.0) + "x the median)");
  // Holds frame indexes from 1 up, which leaves out frame 0; the text below adds 1 to match the
  // run's own count.
  std::vector<std::size_t> order(frames_.size() - 1);
  std::iota(order.begin(), order.end(), std::size_t{1});
  count = std::min(count, order.size());
  // The order goes by wall time while the ratio printed below is CPU time over median CPU time. A
  // slow frame near 1x therefore spent its extra time off this thread's CPU.
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count), order.end(),
                    [&](std::size_t a, std::size_t b) { return frames_[a] > frames_[b]; });
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t frame = order[i];
    const std::string& changes = changes_[frame];
    lines.push_back("frame-stats: slowest " + std::to_string(i + 1) + ": frame " + std::to_string(frame + 1) +
                    ", " + Number(frames_[frame]) + " us, thread CPU " + Number(cpu_[frame]) + " us (" +
                    Number(median > 0.0 ? cpu_[frame] / median : 0.0) +
                    "x its median): " + (changes.empty() ? "nothing besides play" : changes));
  }
  return lines;
}

FrameStats::Summary FrameStats::Summarise(double frameTime, std::size_t from) const {
  Summary s;
  if (from >= frames_.size()) return s;
  std::vector<double> sorted(frames_.begin() + static_cast<std::ptrdiff_t>(from), frames_.end());
  s.frames = sorted.size();
  // Must be read before the sort, while the front is still the earliest frame.
  s.first = sorted.front();
  std::sort(sorted.begin(), sorted.end());
  s.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
  s.p50 = Percentile(sorted, 0.50);
  s.p90 = Percentile(sorted, 0.90);
  s.p99 = Percentile(sorted, 0.99);
  s.max = sorted.back();
  if (frames_.size() > from + 1) {
    // For frames of 800, 10, 12 and 60 us this holds 10, 12 and 60 once sorted; the median is 12
    // and the worst is 5 times that, though max stays 800. A single frame leaves the ratio at 0.
    std::vector<double> later(frames_.begin() + static_cast<std::ptrdiff_t>(from) + 1, frames_.end());
    std::sort(later.begin(), later.end());
    const double median = Percentile(later, 0.5);
    s.worstOverMedian = median > 0.0 ? later.back() / median : 0.0;
  }
  // frameTime is turned from seconds into microseconds first: 0.02 s over a mean of 10 us gives
  // 2000.
  s.realTimeMultiple = s.mean > 0.0 ? frameTime * 1e6 / s.mean : 0.0;
  return s;
}

std::string FrameStats::Describe(const Summary& s) {
  return "frame-stats: " + std::to_string(s.frames) + " frames; first " + Number(s.first) + " us; mean " +
         Number(s.mean) + " us, p50 " + Number(s.p50) + ", p90 " + Number(s.p90) + ", p99 " + Number(s.p99) +
         ", max " + Number(s.max) + " (after the first: max " + Number(s.worstOverMedian) +
         "x the median); " + Number(s.realTimeMultiple) + "x real time";
}

}  // namespace lanekeep
