#include "text/number_format.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

namespace fiab {
namespace {

// A double's exact binary value never has more significant decimal digits.
constexpr int kExactDigits = 767;

// The magnitude of a finite value as decimal digits:
// |value| = d1.d2d3... x 10^exponent, d1 non-zero; no digits for zero.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

DecimalDigits ExactDigits(double magnitude) {
  DecimalDigits number;
  if (magnitude == 0.0) return number;
  // "d.ddd...e+XX" with every digit of the exact value.
  std::array<char, kExactDigits + 16> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                    std::chars_format::scientific, kExactDigits);
  assert(result.ec == std::errc());
  const std::string_view written(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
  const std::size_t e_position = written.find('e');
  number.digits.assign(1, written[0]);
  number.digits.append(written.substr(2, e_position - 2));
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
  const std::string_view exponent_text = written.substr(e_position + 1);
  // from_chars takes no leading "+".
  const std::size_t skip = exponent_text.front() == '+' ? 1 : 0;
  std::from_chars(exponent_text.data() + skip, exponent_text.data() + exponent_text.size(),
                  number.exponent);
  return number;
}

// Keeps the first `count` significant digits, rounding half away from zero on
// the next one; a carry out of the first digit raises the exponent
// (9.9995 to four digits is 1.000 x 10^1). A count below 0 leaves zero.
void RoundToDigits(DecimalDigits& number, int count) {
  if (count < 0) {
    number = {};
    return;
  }
  if (static_cast<std::size_t>(count) >= number.digits.size()) return;
  const bool round_up = number.digits[static_cast<std::size_t>(count)] >= '5';
  number.digits.resize(static_cast<std::size_t>(count));
  if (round_up) {
    int position = count - 1;
    while (position >= 0 && number.digits[static_cast<std::size_t>(position)] == '9') {
      number.digits[static_cast<std::size_t>(position)] = '0';
      --position;
    }
    if (position >= 0) {
      ++number.digits[static_cast<std::size_t>(position)];
    } else {
      number.digits.insert(0, 1, '1');
      ++number.exponent;
    }
  }
  if (number.digits.find_first_not_of('0') == std::string::npos) number = {};
}

// The digit that stands for 10^power.
char DigitAt(const DecimalDigits& number, int power) {
  const int index = number.exponent - power;
  if (index < 0 || static_cast<std::size_t>(index) >= number.digits.size()) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

std::string NotFiniteField(int width) {
  return std::string(static_cast<std::size_t>(std::max(width, 1)), '*');
}

std::string ExponentText(int exponent) {
  const int magnitude = std::abs(exponent);
  std::string text(1, exponent < 0 ? '-' : '+');
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

}  // namespace

std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::string FormatInteger(long value, int width) { return PadLeft(std::to_string(value), width); }

std::string FormatFixed(double value, int width, int decimals) {
  assert(decimals >= 0);
  if (!std::isfinite(value)) return NotFiniteField(width);
  DecimalDigits number = ExactDigits(std::fabs(value));
  // Digits down to 10^-decimals: exponent + 1 of them before the point.
  RoundToDigits(number, number.exponent + 1 + decimals);

  std::string text = value < 0.0 ? "-" : "";
  for (int power = std::max(number.exponent, 0); power >= 0; --power) {
    text += DigitAt(number, power);
  }
  if (decimals > 0) {
    text += '.';
    for (int power = -1; power >= -decimals; --power) text += DigitAt(number, power);
  }
  return PadLeft(std::move(text), width);
}

std::string FormatScientific(double value, int width) {
  if (!std::isfinite(value)) return NotFiniteField(width);
  const int significant_digits = std::clamp(width - 6, 2, 11);
  DecimalDigits number = ExactDigits(std::fabs(value));
  RoundToDigits(number, significant_digits);

  std::string text(1, value < 0.0 ? '-' : ' ');
  text += DigitAt(number, number.exponent);
  text += '.';
  for (int place = 1; place < significant_digits; ++place) {
    text += DigitAt(number, number.exponent - place);
  }
  text += 'E';
  text += ExponentText(number.exponent);
  return PadLeft(std::move(text), width);
}

}  // namespace fiab
