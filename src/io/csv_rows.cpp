/*
 * Helpers that turn the fields RowScanner cuts out into checked times and into excerpts for
 * messages. ReadFieldTime parses through ParseFieldReal, then tests the value, and builds each
 * refusal with the scanner's At so that it carries the file, line and column.
 */
#include "io/csv_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "io/field_excerpt.h"

namespace fiab::io {

// The result is a view into the caller's text. Tabs stay, and a carriage return goes only from the
// end, where a CRLF line leaves it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Only `text` is folded, so `lower` must already be in lower case; different lengths compare
// unequal.
bool SameLetters(std::string_view text, std::string_view lower) {
  return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
  });
}

std::string Shown(const Field& field) {
  if (!field.quoted) return '"' + FieldExcerpt(field.text) + '"';
  // Each character of the value takes at most two of the field's, so this
  // part holds all that is shown and tells whether there is more.
  const std::string_view part = field.text.substr(0, 2 * (kExcerptBytes + 1));
  std::string value;
  for (std::size_t at = 0; at < part.size(); ++at) {
    // A quote inside the field is the first of a pair, so its twin is skipped: a""b gives a"b.
    value += part[at];
    if (part[at] == '"') ++at;
  }
  return '"' + FieldExcerpt(value) + '"';
}

std::string SeparatorName(char separator) {
  switch (separator) {
    case '\t':
      return "tab";
    case kNoSeparator:
      return "niciunul";
    default:
      return std::string("'") + separator + "'";
  }
}

bool ParseFieldReal(std::string_view text, char separator, double& value) {
  // std::from_chars takes no leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::array<char, 64> copy{};
  if (separator != ',' && text.find(',') != std::string_view::npos) {
    if (text.size() > copy.size()) return false;
    std::replace_copy(text.begin(), text.end(), copy.begin(), ',', '.');
    text = std::string_view(copy.data(), text.size());
  }
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the whole text to be used up refuses "12x", and also "1,2,3" once it has become
  // "1.2.3".
  return !text.empty() && status == std::errc() && end == text.data() + text.size();
}

Status ReadFieldTime(const RowScanner& scanner, const Field& field, std::size_t column,
                     char separator, TimeFloor floor, double& time) {
  if (!ParseFieldReal(field.text, separator, time)) {
    return scanner.At(field.line, column, Shown(field) + " nu este un numar");
  }
  // std::from_chars accepts "inf" and "nan", and a NaN would pass both comparisons below.
  if (!std::isfinite(time)) {
    return scanner.At(field.line, column, "timpul nu este un numar finit");
  }
  if (time < 0 || (time == 0 && floor == TimeFloor::kAboveZero)) {
    return scanner.At(
        field.line, column,
        "timpul " + FieldExcerpt(field.text) +
            (floor == TimeFloor::kAboveZero ? " nu este mai mare decat 0" : " este negativ"));
  }
  return {};
}

}  // namespace fiab::io
