// Number formatting and rounding shared by labels, logs and data dumps: floats print in their
// shortest exact form ("3", "0.5", "-2.75") and halves round to the even neighbour.
#pragma once

#include <string>

namespace lk {

// The shortest text that reads back as the same double. Whole numbers have no decimal point ("3"),
// -0 prints "0", magnitudes in [1e-5, 1e15] never use an exponent ("0.00001", "1000000000000000");
// others use the scientific form ("1e+20", "1.5e-07"). NaN and the infinities print "NaN",
// "Infinity" and "-Infinity".
std::string FormatFloat(double value);
// The same rules for a 32-bit float, shortest as a float: 0.1f prints "0.1", not the
// "0.10000000149011612" that widening it to double would show.
std::string FormatFloat32(float value);

// Rounds to the nearest whole number, halves to the even one (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
// NaN and the infinities come back unchanged.
double RoundHalfEven(double value);
// RoundHalfEven clamped to the int range; NaN gives 0.
int RoundToIntHalfEven(double value);

}  // namespace lk
