#include "platform/Random.h"

#include <cmath>
#include <limits>

namespace lk {

static_assert(sizeof(int) == 4, "Range(int, int) assumes a 32-bit int");

namespace {

constexpr uint64_t kOutputCount = uint64_t{1} << 32;  // distinct raw outputs of the generator

}  // namespace

uint32_t Random::Below(uint64_t span) {
  // Raw outputs at or above the largest multiple of span would favour the low results; draw again.
  const uint64_t limit = kOutputCount - kOutputCount % span;
  uint64_t draw = NextU32();
  while (draw >= limit)
    draw = NextU32();
  return static_cast<uint32_t>(draw % span);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  return static_cast<int>(static_cast<int64_t>(a) + Below(span));
}

float Random::Range(float a, float b) {
  // One draw in [0, 1] with both ends reachable; lerp is exact at both ends, and rounding the
  // double result to float cannot leave the range because a and b are floats themselves.
  const double t = static_cast<double>(NextU32()) / static_cast<double>(std::numeric_limits<uint32_t>::max());
  return static_cast<float>(std::lerp(static_cast<double>(a), static_cast<double>(b), t));
}

}  // namespace lk
