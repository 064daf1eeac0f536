// Seeded random numbers: repeatable sequences, the bounds of integer and float ranges, and no bias.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace lk {
namespace {

std::vector<int> Draws(Random& random, int a, int b, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i)
    values.push_back(random.Range(a, b));
  return values;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  Random first(77);
  Random second(77);
  EXPECT_EQ(Draws(first, 0, 1000, 200), Draws(second, 0, 1000, 200));

  // Seeding again restarts the sequence; another seed gives another one.
  const std::vector<int> fromStart = Draws(first, -50, 50, 50);
  first.Seed(77);
  Draws(first, 0, 1000, 200);
  EXPECT_EQ(Draws(first, -50, 50, 50), fromStart);
  Random other(78);
  EXPECT_NE(Draws(other, 0, 1000, 200), Draws(second, 0, 1000, 200));
}

TEST(RandomTest, SequenceIsTheSameOnEveryStandardLibrary) {
  // Worked out apart from this code, from the Mersenne Twister's definition and our rejection mapping; a
  // change here breaks the replay of every recorded headless run.
  Random random(12345);
  EXPECT_EQ(Draws(random, 0, 100, 10), (std::vector<int>{90, 81, 85, 53, 84, 37, 10, 58, 21, 50}));
  EXPECT_EQ(Draws(random, -5, 5, 10), (std::vector<int>{-4, 0, 1, 0, 2, 1, -2, 2, 4, -1}));
}

struct RangeCase {
  const char* name;
  int a;
  int b;
  int low;   // smallest value allowed
  int high;  // largest value allowed
};

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, StaysInsideTheHalfOpenRange) {
  const RangeCase& range = GetParam();
  Random random(3);
  for (int value : Draws(random, range.a, range.b, 2000)) {
    ASSERT_GE(value, range.low);
    ASSERT_LE(value, range.high);
  }
}

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomRangeTest,
    ::testing::Values(RangeCase{"SingleValue", 4, 5, 4, 4}, RangeCase{"EmptyGivesA", 5, 5, 5, 5},
                      RangeCase{"ReversedGivesA", 7, 3, 7, 7},
                      RangeCase{"ReversedNegativeGivesA", -2, -9, -2, -2}, RangeCase{"Small", 0, 3, 0, 2},
                      RangeCase{"Negative", -10, -5, -10, -6}, RangeCase{"AcrossZero", -3, 3, -3, 2},
                      RangeCase{"WholeIntRange", kMin, kMax, kMin, kMax - 1},
                      RangeCase{"TopOfInt", kMax - 2, kMax, kMax - 2, kMax - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RandomTest, EveryValueOfASmallRangeAppearsEvenly) {
  Random random(11);
  constexpr int kDraws = 60000;
  std::map<int, int> counts;
  for (int value : Draws(random, -2, 4, kDraws))
    ++counts[value];
  ASSERT_EQ(counts.size(), 6u);
  EXPECT_EQ(counts.begin()->first, -2);
  EXPECT_EQ(counts.rbegin()->first, 3);
  for (const auto& [value, count] : counts) {
    EXPECT_NEAR(count, kDraws / 6, 500) << "value " << value;  // about 5 standard deviations
  }
}

TEST(RandomTest, LargeRangesHaveNoModuloBias) {
  // A span of 3 * 2^30: a plain remainder of the raw 32-bit draw would give the lowest third twice
  // the share of the others (1/2 instead of 1/3).
  constexpr int64_t kThird = int64_t{1} << 30;
  const int a = kMin;
  const int b = static_cast<int>(int64_t{kMin} + 3 * kThird);
  Random random(5);
  constexpr int kDraws = 30000;
  int lowest = 0;
  for (int value : Draws(random, a, b, kDraws)) {
    if (int64_t{value} - a < kThird) ++lowest;
  }
  EXPECT_NEAR(static_cast<double>(lowest) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, EmptyRangeConsumesNoDraw) {
  Random used(9);
  Random untouched(9);
  used.Range(3, 3);
  used.Range(8, 1);
  EXPECT_EQ(used.Range(0, 1000000), untouched.Range(0, 1000000));
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  // Between two neighbouring floats every draw is one of the ends, so both must show up.
  const float low = 1.0f;
  const float high = std::nextafter(low, 2.0f);
  Random random(21);
  int lows = 0;
  int highs = 0;
  for (int i = 0; i < 1000; ++i) {
    const float value = random.Range(low, high);
    ASSERT_TRUE(value == low || value == high) << value;
    (value == low ? lows : highs)++;
  }
  EXPECT_GT(lows, 0);
  EXPECT_GT(highs, 0);
}

TEST(RandomTest, FloatRangeStaysInsideAndSpreads) {
  struct Case {
    float a;
    float b;
  };
  for (const Case& range : {Case{-3.5f, 2.25f}, Case{10.0f, 10.0f}, Case{4.0f, -1.0f}, Case{0.0f, 1e-30f}}) {
    Random random(8);
    const float low = std::min(range.a, range.b);
    const float high = std::max(range.a, range.b);
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
      const float value = random.Range(range.a, range.b);
      ASSERT_GE(value, low);
      ASSERT_LE(value, high);
      sum += value;
    }
    EXPECT_NEAR(sum / kDraws, (low + high) / 2.0, (high - low) * 0.02 + 1e-40)
        << range.a << " .. " << range.b;
  }
}

}  // namespace
}  // namespace lk
