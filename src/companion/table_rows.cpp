/*
 * Turns numbers into table text and pads labels so values line up, with a dash for infinities and
 * NaN.
 */
#include "companion/table_rows.h"

#include <cmath>
#include <cstdio>

namespace fiab::companion {

std::string Figure(double value) {
  if (!std::isfinite(value)) return "-";
  char text[32];
  // 1234.56789 becomes 1234.568 here and 1234.57 in LegendFigure.
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

std::string Figure(const std::optional<double>& value) { return value ? Figure(*value) : "-"; }

std::string LegendFigure(double value) {
  if (!std::isfinite(value)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string Range(const analysis::Bounds& bounds) {
  return Join("[", Figure(bounds.lower), "; ", Figure(bounds.upper), "]");
}

void Row(std::ostream& out, const std::string& label, const std::string& value) {
  out << "  " << label;
  // A 10-character label starts the loop at 12 and gets 38 blanks; from 48 characters on it gets
  // none here.
  for (std::size_t column = 2 + label.size(); column < kLabelWidth; ++column) out << ' ';
  out << "  " << value << "\n";
}

}  // namespace fiab::companion
