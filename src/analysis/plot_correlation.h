#pragma once

#include <optional>
#include <span>

#include "analysis/analysis_request.h"
#include "analysis/plot_points.h"

namespace fiab::analysis {

// The correlation of the plot points on the probability paper of a family
// (`distribution` not kAll), where that family is a straight line (the
// papers of paper_line.h, whose lines fit the same sums); weibull3 the
// Weibull paper of t - gamma at the gamma of the largest correlation
// (FitWeibull3ByRanks). Nothing for a family without one, nor with fewer
// than two distinct times among the points.
std::optional<double> PlotCorrelation(std::span<const PlotPoint> points, Distribution distribution);

}  // namespace fiab::analysis
