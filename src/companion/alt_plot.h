#pragma once

#include <iosfwd>
#include <string>

#include "companion/alt_command.h"

namespace fiab::companion {

// The charts of an accelerated life test.
enum class AltChart {
  kLifeStress,   // L(S) with its band on the model's axes
  kStressPaper,  // each stress's line on Weibull paper
};

// Reads and fits as `alt` does, then writes the chart to `out_file` (.svg,
// .pdf or .png, replaced whole); says on `out` what was written. 2 or 3
// with one line on `err` and no file touched otherwise.
int RunAltPlot(const AltOptions& options, AltChart chart, const std::string& out_file, int width,
               int height, std::ostream& out, std::ostream& err);

}  // namespace fiab::companion
