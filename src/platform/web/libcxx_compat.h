#pragma once

// The floating-point std::to_chars and std::from_chars of C++17, which the
// libc++ of Debian's Emscripten (3.1.6) does not have yet. The browser build
// includes this header ahead of every file; native builds never see it.
//
// All go through the C library, whose conversions (musl's) are exact:
// printf writes the correctly rounded digits of the binary value, strtod
// reads the nearest double. Only the forms the program uses are given: a
// double in scientific notation with a precision, in the shortest form, and
// a double read in the general format from text that has no leading blanks
// or "+".

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

#if !defined(__cpp_lib_bit_cast)
// C++20's bit_cast, which the compiler has as a built-in before its
// library does.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}
#endif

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

// The shortest form: the fewest significant digits that read back as the
// same double (the correctly rounded ones, by printf), written plain or in
// scientific notation, whichever is shorter, plain on a tie.
inline to_chars_result to_chars(char* first, char* last, double value) {
  std::string text;
  if (value != value) {
    text = "nan";
  } else if (value == HUGE_VAL || value == -HUGE_VAL) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    char scientific[32];
    int precision = 0;
    for (; precision < 17; ++precision) {
      std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
      if (std::strtod(scientific, nullptr) == value) break;
    }
    const std::string form = scientific;  // [-]d[.ddd]e(+|-)xx
    const std::size_t e_at = form.find('e');
    const bool negative = form[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e_at; ++i) {
      if (form[i] != '.') digits += form[i];
    }
    const int exponent = std::atoi(form.c_str() + e_at + 1);
    const int count = static_cast<int>(digits.size());
    std::string plain;
    if (exponent >= count - 1) {
      plain = digits + std::string(static_cast<size_t>(exponent - (count - 1)), '0');
    } else if (exponent >= 0) {
      plain = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
              digits.substr(static_cast<size_t>(exponent) + 1);
    } else {
      plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (negative) plain = "-" + plain;
    text = plain.size() <= form.size() ? plain : form;
  }
  if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, errc::value_too_large};
  for (std::size_t i = 0; i < text.size(); ++i) first[i] = text[i];
  return {first + text.size(), errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format /*format*/ = chars_format::general) {
  // strtod reads up to a NUL; from_chars stops at `last`.
  const std::string text(first, last);
  if (text.empty() || text[0] == ' ' || text[0] == '+' || text[0] == '\t') {
    return {first, errc::invalid_argument};
  }
  // strtod reads hexadecimal as well; from_chars reads "0x1p3" as 0 and
  // stops at the "x".
  const std::size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
    value = sign ? -0.0 : 0.0;
    return {first + sign + 1, errc{}};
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
