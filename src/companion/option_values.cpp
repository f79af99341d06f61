/*
 * Turns the text of an option's value into a string, a double or an int, or into a refusal that
 * quotes the text. The time and range parsers go through ParseRealOption first and add only their
 * own bounds, so text that is not a finite number gets the same refusal from all three.
 */
#include "companion/option_values.h"

#include <charconv>
#include <cmath>

#include "io/shortest_number.h"

namespace fiab::companion {
namespace {

Refusal Refused(std::string_view option, std::string_view text, const std::string& what) {
  return Refusal{std::string(option) + ": \"" + std::string(text) + "\" " + what};
}

}  // namespace

Result<std::string> ParseTextOption(std::string_view /*option*/, std::string_view text) {
  return std::string(text);
}

Result<std::string> ParseTypedWord(std::string_view option, std::string_view text) {
  if (text.empty() || text.find_first_of(" \t") != std::string_view::npos) {
    return Refused(option, text, "nu este o valoare tastata fara spatii");
  }
  return std::string(text);
}

Result<double> ParseRealOption(std::string_view option, std::string_view text) {
  double value = 0;
  // from_chars skips no leading space and takes no leading '+', so " 5" and "+5" are refused. For
  // "5x" it succeeds but stops at the 'x', which only the comparison of `end` catches.
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || status != std::errc() || end != text.data() + text.size()) {
    return Refused(option, text, "nu este un numar");
  }
  // from_chars reads "inf" and "nan" as valid numbers, so they must be turned away here.
  if (!std::isfinite(value)) return Refused(option, text, "nu este un numar finit");
  return value;
}

Result<double> ParseTimeOption(std::string_view option, std::string_view text) {
  Result<double> value = ParseRealOption(option, text);
  if (value.has_value() && *value <= 0) {
    return Refused(option, text, "nu este un timp mai mare decat 0");
  }
  return value;
}

Result<double> ParseRealBetween(std::string_view option, std::string_view text, double low,
                                double high) {
  Result<double> value = ParseRealOption(option, text);
  if (!value.has_value()) return value;
  const double number = *value;
  // Both ends are excluded: between 0 and 1, "0.5" passes but "0" and "1" do not.
  if (number <= low || number >= high) {
    return Refused(
        option, text,
        "nu este strict intre " + io::FormatShortReal(low) + " si " + io::FormatShortReal(high));
  }
  return value;
}

Result<int> ParseWholeOption(std::string_view option, std::string_view text, int smallest,
                             int largest) {
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for an int sets `status`, and "2.5" stops at the point, so both get the
  // same refusal as a value out of range.
  if (text.empty() || status != std::errc() || end != text.data() + text.size() ||
      value < smallest || value > largest) {
    return Refused(
        option, text,
        "nu este un intreg intre " + std::to_string(smallest) + " si " + std::to_string(largest));
  }
  return value;
}

}  // namespace fiab::companion
