#include "text/number_parse.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace fiab {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// Moves `position` past a run of digits and tells how many there were.
int SkipDigits(std::string_view text, std::size_t& position) {
  int count = 0;
  while (position < text.size() && IsDigit(text[position])) {
    ++position;
    ++count;
  }
  return count;
}

// True when the whole token has the shape of a real number as typed here.
bool CheckRealShape(std::string_view token) {
  std::size_t position = 0;
  if (position < token.size() && IsSign(token[position])) ++position;
  int mantissa_digits = SkipDigits(token, position);
  if (position < token.size() && (token[position] == '.' || token[position] == ',')) {
    ++position;
    mantissa_digits += SkipDigits(token, position);
  }
  if (mantissa_digits == 0) return false;
  if (position < token.size() && (token[position] == 'e' || token[position] == 'E')) {
    ++position;
    if (position < token.size() && IsSign(token[position])) ++position;
    if (SkipDigits(token, position) == 0) return false;
  }
  return position == token.size();
}

}  // namespace

WholeInput ParseWhole(std::string_view token) {
  constexpr long kLargestMagnitude = 32768;  // the magnitude of -32768
  std::size_t position = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && IsSign(token[0])) ++position;
  if (position == token.size()) return {};

  // The magnitude stops growing once it is out of range, so a long run of
  // digits cannot overflow.
  long magnitude = 0;
  for (; position < token.size(); ++position) {
    if (!IsDigit(token[position])) return {};
    if (magnitude <= kLargestMagnitude) magnitude = magnitude * 10 + (token[position] - '0');
  }
  const long value = negative ? -magnitude : magnitude;
  if (value < -kLargestMagnitude || value > kLargestMagnitude - 1) return {};
  return {ReadStatus::kOk, static_cast<std::int16_t>(value)};
}

RealInput ParseReal(std::string_view token) {
  if (!CheckRealShape(token)) return {};

  // from_chars wants a point and no leading "+".
  std::string text(token.substr(!token.empty() && token[0] == '+' ? 1 : 0));
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return {};
  }
  return {ReadStatus::kOk, value};
}

}  // namespace fiab
