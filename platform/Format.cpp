#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lk {

namespace {

constexpr double kSmallestPlain = 1e-5;  // below this magnitude the exponent form is used
constexpr double kLargestPlain = 1e15;   // above this magnitude the exponent form is used

template <typename Number>
std::string Shortest(Number value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also -0
  const double magnitude = std::fabs(static_cast<double>(value));
  const auto format = magnitude >= kSmallestPlain && magnitude <= kLargestPlain
                          ? std::chars_format::fixed
                          : std::chars_format::scientific;
  // Room for the longest fixed form in range (16 digits before, 5 zeros and 17 digits after the point).
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatFloat(double value) {
  return Shortest(value);
}

std::string FormatFloat32(float value) {
  return Shortest(value);
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  // Exact except for values in (-0.5, 0), where rounding can only lift it to 0.5 and the result is
  // 0 either way.
  const double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
  return std::copysign(rounded, value);
}

int RoundToIntHalfEven(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfEven(value);
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

}  // namespace lk
