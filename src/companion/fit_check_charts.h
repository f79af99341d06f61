#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "base/result.h"
#include "companion/analyze_fits.h"
#include "companion/plot_command.h"
#include "io/chart_model.h"

namespace fiab::companion {

// How well each fit follows the plot points (the chosen ranks, or Turnbull's
// estimate): kProbabilityPlot puts the fitted F(t) against the points' F at
// each point's t, kQuantilePlot the fitted quantile at each point's F against
// its t. Each fit's points are marks in its colour, with the 1:1 line where a
// perfect fit would lie; `notes` end the legend. The fits' parameters are
// finite; refused, saying why, when the values do not fit on an axis.
Result<io::Chart> FitCheckChart(ChartKind kind, const AnalysisReport& report,
                                const analysis::AnalysisRequest& request,
                                std::vector<std::string> notes);

}  // namespace fiab::companion
