#pragma once

namespace fiab::companion {

// Writes at `out` the characters std::to_chars(out, out + 24, value) would
// write for a finite double (the shortest text that reads back as the same
// value) and returns their end. Values from 0.001 up to 10^15 in plain
// decimal notation, the bulk of a large sample's times and fractions, take
// a short way through exact integer arithmetic; every other value is
// written by std::to_chars.
char* WriteShortest(double value, char* out);

}  // namespace fiab::companion
