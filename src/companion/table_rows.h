#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "analysis/normal_bounds.h"

namespace fiab::companion {

// The column where a table's values start.
inline constexpr std::size_t kLabelWidth = 50;

// Seven significant digits; a value that does not exist is a dash.
std::string Figure(double value);
std::string Figure(const std::optional<double>& value);
// Six significant digits, as a chart's legend holds them; a dash likewise.
std::string LegendFigure(double value);

// "[lower; upper]".
std::string Range(const analysis::Bounds& bounds);

// Texts joined in order (one buffer: no temporaries of operator+).
template <typename... Parts>
std::string Join(const Parts&... parts) {
  std::string text;
  (text += ... += parts);
  return text;
}

// One row of a table for a person: the label from column 3, the value from
// kLabelWidth + 3 (two blanks after a longer label, so it never runs into
// its value).
void Row(std::ostream& out, const std::string& label, const std::string& value);

}  // namespace fiab::companion
