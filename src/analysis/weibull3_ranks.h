#pragma once

#include <span>

#include "analysis/analysis_request.h"
#include "analysis/lifetime_distribution.h"
#include "analysis/plot_points.h"
#include "base/result.h"

namespace fiab::analysis {

// A least-squares line through the points on the Weibull paper of t - gamma.
struct Weibull3Line {
  Weibull3Parameters weibull3;
  double rho;  // the correlation of the points on that paper
};

// Rank regression of the three-parameter Weibull. The location gamma,
// below the first plotted time, is the one whose paper puts the points
// most nearly on a straight line: the largest correlation rho of
// x = ln(t - gamma) and y = ln(-ln(1 - F)), by MaximizeOverLocation (for
// a plot of kScreenedFrom distinct times or more, previewed on a thinned
// copy of its points). Rho does not depend on the direction of the
// regression, so kRry and kRrx share gamma and differ only in the line
// through the points then (FitWeibullByRanks). Refused where rho has no interior maximum: it
// rises as gamma approaches the first time, or as gamma falls without
// bound (the points then lie best on the Gumbel paper).
Result<Weibull3Line> FitWeibull3ByRanks(std::span<const PlotPoint> points, FitMethod method);

}  // namespace fiab::analysis
