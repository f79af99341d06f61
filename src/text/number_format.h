#pragma once

#include <string>

namespace fiab {

// The console's number formats. Every rounding is half away from zero on the
// exact binary value of the number (printf alone rounds ties to even). A value
// that is not finite, which the program never means to print, comes out as a
// field of "*" so the screen never shows "nan" or "inf".

// Decimal, "-" when negative, right-aligned in `width` columns.
std::string FormatInteger(long value, int width);
// "-" when negative, the integer digits (at least one), then "." and
// `decimals` digits when decimals > 0; right-aligned in `width` columns.
// A negative value that rounds to zero is written without "-".
std::string FormatFixed(double value, int width, int decimals);
// width - 6 significant digits (at least 2, at most 11): a blank or "-", one
// digit, ".", the other digits, "E", the exponent's sign and two digits
// (three when the exponent needs them). 12.5 at width 10 is " 1.250E+01".
std::string FormatScientific(double value, int width);
// Right-aligns text in a field of at least `width` columns.
std::string PadLeft(std::string text, int width);

}  // namespace fiab
