#pragma once

// The floating-point std::to_chars and std::from_chars of C++17, which the
// libc++ of Debian's Emscripten (3.1.6) does not have yet. The browser build
// includes this header ahead of every file; native builds never see it.
//
// Both go through the C library, whose conversions (musl's) are exact:
// printf writes the correctly rounded digits of the binary value, strtod
// reads the nearest double. Only the forms the program uses are given: a
// double in scientific notation with a precision, and a double read in the
// general format from text that has no leading blanks or "+".

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  if (format != chars_format::scientific) return {last, errc::invalid_argument};
  const int written = std::snprintf(nullptr, 0, "%.*e", precision, value);
  if (written < 0 || written > last - first) return {last, errc::value_too_large};
  std::string text(static_cast<size_t>(written) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*e", precision, value);
  for (int i = 0; i < written; ++i) first[i] = text[static_cast<size_t>(i)];
  return {first + written, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format /*format*/ = chars_format::general) {
  // strtod reads up to a NUL; from_chars stops at `last`.
  const std::string text(first, last);
  if (text.empty() || text[0] == ' ' || text[0] == '+' || text[0] == '\t') {
    return {first, errc::invalid_argument};
  }
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  const auto consumed = end - text.c_str();
  if (consumed == 0) return {first, errc::invalid_argument};
  // Out of range as from_chars says it: too large, or too small to be
  // anything but zero; the value is then left as it was.
  if (errno == ERANGE && (parsed == 0.0 || parsed == HUGE_VAL || parsed == -HUGE_VAL)) {
    return {first + consumed, errc::result_out_of_range};
  }
  value = parsed;
  return {first + consumed, errc{}};
}

}  // namespace std
