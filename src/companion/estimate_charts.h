#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/sample.h"
#include "base/result.h"
#include "companion/analyze_fits.h"
#include "companion/plot_command.h"
#include "io/chart_model.h"

namespace fiab::companion {

// The charts of the nonparametric estimate against time, each with the
// fits' curves: kSurvival, Kaplan-Meier's (or Turnbull's) R(t) as a step
// curve with its band; kCumulativeHazard, Nelson-Aalen's H(t) with its band
// and each fit's -ln R(t); kHazard, z(t) smoothed from Nelson-Aalen's
// increments (analysis::SmoothedHazard, `bandwidth` or the default rule;
// Turnbull's for data with intervals), the bandwidth in the legend.
// Refused, saying why, when the estimate cannot be made or an axis cannot
// hold its values.
Result<io::Chart> EstimateChart(ChartKind kind, const AnalysisReport& report,
                                const analysis::Sample& sample, double confidence,
                                std::optional<double> bandwidth, std::vector<std::string> notes);

}  // namespace fiab::companion
