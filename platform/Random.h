// The engine's random numbers: a seedable Mersenne Twister with our own mapping to ranges, so that a
// seed gives the same sequence with every standard library and headless runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace lk {

class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 5489u;

  explicit Random(uint32_t seed = kDefaultSeed) : engine_(seed) {}

  // Restarts the sequence: the same seed gives the same draws again.
  void Seed(uint32_t seed) { engine_.seed(seed); }

  // A uniform integer from the half-open range [a, b); a range with no integer in it (b <= a) gives a
  // and consumes no draw.
  int Range(int a, int b);
  // A uniform float between a and b, both ends included; a and b may come in either order.
  float Range(float a, float b);
  // The raw 32-bit output of the generator.
  uint32_t NextU32() { return static_cast<uint32_t>(engine_()); }

 private:
  // A uniform integer in [0, span) for 1 <= span <= 2^32, without modulo bias.
  uint32_t Below(uint64_t span);

  std::mt19937 engine_;
};

}  // namespace lk
