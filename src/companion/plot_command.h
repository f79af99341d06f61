#pragma once

#include <iosfwd>
#include <string>

#include "analysis/analysis_request.h"
#include "io/input_file.h"

namespace fiab::companion {

// What a plot shows: Weibull probability paper, or one estimate against time.
enum class ChartKind {
  kWeibullPaper,
  kFailedFraction,
  kReliability,
  kDensity,
  kHazard,
  kLifeStress
};

struct PlotOptions {
  std::string input;  // as the user named it
  analysis::AnalysisRequest request;
  std::string out;  // .svg, .pdf or .png
  ChartKind kind = ChartKind::kWeibullPaper;
  int width = 800;  // pixels for PNG, points otherwise
  int height = 600;
};

// Fits the sample as asked and writes the chart to `options.out` (replacing
// any file of that name whole); says on `out` what was written and returns
// 0. Returns 3 with the reason on `err` when the data cannot be fitted as
// asked, 2 when the file cannot be written; then no file is touched.
int RunPlotCommand(const io::Input& input, const PlotOptions& options, std::ostream& out,
                   std::ostream& err);

}  // namespace fiab::companion
