// Float formatting and half-to-even rounding.
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lk {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FormatCase {
  double value;
  const char* text;
};

// The parameterised tests run under the prefix "Cases/", so the plain TESTs of the same suite name
// further down do not collide with them.
class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, PrintsTheShortestForm) {
  EXPECT_EQ(FormatFloat(GetParam().value), GetParam().text);
  // Whatever is printed reads back as the same number.
  if (std::isfinite(GetParam().value)) {
    // NaN is kept out because it never equals itself. Negative zero passes although it prints as
    // "0", since -0.0 == 0.0.
    const std::string text = FormatFloat(GetParam().value);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, GetParam().value);
  }
}

// The values pin where the notation changes: 1e15 is written out in full but 1.5e16 takes an
// exponent, and 1e-5 stays decimal while -2.5e-7 does not. Exponents have at least two digits.
// 0.1f widened to double needs far more digits than 0.1, because it is a different double.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFloatTest,
    ::testing::Values(FormatCase{3, "3"}, FormatCase{0, "0"}, FormatCase{-0.0, "0"}, FormatCase{-2, "-2"},
                      FormatCase{0.5, "0.5"}, FormatCase{1.25, "1.25"}, FormatCase{0.1, "0.1"},
                      FormatCase{100, "100"}, FormatCase{-2.75, "-2.75"},
                      FormatCase{0.1 + 0.2, "0.30000000000000004"},
                      FormatCase{1.0 / 3.0, "0.3333333333333333"},
                      FormatCase{static_cast<double>(0.1f), "0.10000000149011612"},
                      FormatCase{123456.789, "123456.789"}, FormatCase{1e15, "1000000000000000"},
                      FormatCase{-1e15, "-1000000000000000"}, FormatCase{1e-5, "0.00001"},
                      FormatCase{1e20, "1e+20"}, FormatCase{1.5e16, "1.5e+16"},
                      FormatCase{-2.5e-7, "-2.5e-07"}, FormatCase{5e-324, "5e-324"},
                      FormatCase{1.7976931348623157e308, "1.7976931348623157e+308"}));

TEST(FormatFloatTest, NotANumberAndInfinitiesHaveNames) {
  EXPECT_EQ(FormatFloat(kNaN), "NaN");
  EXPECT_EQ(FormatFloat(-kNaN), "NaN");
  EXPECT_EQ(FormatFloat(kInf), "Infinity");
  EXPECT_EQ(FormatFloat(-kInf), "-Infinity");
}

// FormatFloat32 looks for the shortest text that identifies the float, so 0.1f gives "0.1" where
// FormatFloat above gives "0.10000000149011612".
TEST(FormatFloatTest, FloatsPrintShortestAsAFloat) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {Case{0.1f, "0.1"}, Case{3.0f, "3"}, Case{-0.0f, "0"}, Case{2.675f, "2.675"},
                        Case{1e20f, "1e+20"}, Case{std::numeric_limits<float>::infinity(), "Infinity"}}) {
    EXPECT_EQ(FormatFloat32(c.value), c.text);
  }
}

struct RoundCase {
  double value;
  double rounded;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().rounded);
  // The cast is valid because every rounded value in the table fits an int; out-of-range input is
  // tested separately below.
  EXPECT_EQ(RoundToIntHalfEven(GetParam().value), static_cast<int>(GetParam().rounded));
}

// Besides exact halves, the table has their closest neighbours. 0.49999999999999994 catches
// rounding by adding 0.5 and flooring: that sum itself rounds up to 1, but the answer is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfEvenTest,
    ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{3.5, 4},
                      RoundCase{-0.5, 0}, RoundCase{-1.5, -2}, RoundCase{-2.5, -2}, RoundCase{0, 0},
                      RoundCase{0.49999999999999994, 0}, RoundCase{-0.49999999999999994, 0},
                      RoundCase{2.5000000000000004, 3}, RoundCase{1.4999999999999998, 1}, RoundCase{2.4, 2},
                      RoundCase{2.6, 3}, RoundCase{-2.6, -3}, RoundCase{-7, -7}, RoundCase{1e-300, 0},
                      RoundCase{-1e-300, 0}, RoundCase{1e9 + 0.5, 1e9}, RoundCase{1e9 + 1.5, 1e9 + 2}));

TEST(RoundHalfEvenTest, BeyondIntPrecisionAndRange) {
  // Around 2^52 the doubles step by halves, then by wholes.
  EXPECT_EQ(RoundHalfEven(4503599627370495.5), 4503599627370496.0);
  // This is already whole and odd. Adding 0.5 would land on a tie between doubles and move it to
  // the even 4503599627370498.
  EXPECT_EQ(RoundHalfEven(4503599627370497.0), 4503599627370497.0);
  EXPECT_EQ(RoundHalfEven(1e300), 1e300);
  EXPECT_EQ(RoundHalfEven(kInf), kInf);
  EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN)));
  // EXPECT_EQ cannot see this, as -0.0 and 0.0 compare equal.
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.5)));  // keeps the sign of a value that rounds to zero

  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(RoundToIntHalfEven(2147483646.5), 2147483646);
  EXPECT_EQ(RoundToIntHalfEven(2147483647.5), kMax);  // 2147483648 is the even neighbour: clamped
  // The even neighbour, -2147483648, is kMin itself, so this tie rounds into range.
  EXPECT_EQ(RoundToIntHalfEven(-2147483648.5), kMin);
  // Converting an out-of-range double to int is undefined in C++, so huge and infinite values must
  // be clamped first, and NaN needs a result of its own.
  EXPECT_EQ(RoundToIntHalfEven(1e300), kMax);
  EXPECT_EQ(RoundToIntHalfEven(-kInf), kMin);
  EXPECT_EQ(RoundToIntHalfEven(kNaN), 0);
}

}  // namespace
}  // namespace lk
