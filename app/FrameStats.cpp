#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace lanekeep {

namespace {

// The value at a fraction of the sorted samples (nearest rank).
double Percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 100.0 ? "%.0f" : "%.1f", value);
  return text;
}

}  // namespace

double NowMicroseconds() {
  using namespace std::chrono;
  return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

FrameStats::Summary FrameStats::Summarise(double frameTime, std::size_t from) const {
  Summary s;
  if (from >= frames_.size()) return s;
  std::vector<double> sorted(frames_.begin() + static_cast<std::ptrdiff_t>(from), frames_.end());
  s.frames = sorted.size();
  s.first = sorted.front();
  std::sort(sorted.begin(), sorted.end());
  s.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
  s.p50 = Percentile(sorted, 0.50);
  s.p90 = Percentile(sorted, 0.90);
  s.p99 = Percentile(sorted, 0.99);
  s.max = sorted.back();
  if (frames_.size() > from + 1) {
    std::vector<double> later(frames_.begin() + static_cast<std::ptrdiff_t>(from) + 1, frames_.end());
    std::sort(later.begin(), later.end());
    const double median = Percentile(later, 0.5);
    s.worstOverMedian = median > 0.0 ? later.back() / median : 0.0;
  }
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
