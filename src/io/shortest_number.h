#pragma once

#include <string>

namespace fiab::io {

// Writes at `out` the characters std::to_chars(out, out + 24, value) would
// write for a finite double (the shortest text that reads back as the same
// value, 17 significant digits at most) and returns their end. Values from
// 0.001 up to 10^15 in plain decimal notation, the bulk of a large sample's
// times and fractions, take a short way through exact integer arithmetic;
// every other value is written by std::to_chars.
char* WriteShortest(double value, char* out);

// The same text as a string, for messages and CSV; a value that is not
// finite is a programming error.
std::string FormatShortReal(double value);

}  // namespace fiab::io
