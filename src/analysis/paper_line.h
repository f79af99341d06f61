#pragma once

#include <optional>
#include <span>

#include "analysis/analysis_request.h"
#include "analysis/location_scale_fit.h"
#include "analysis/paper_sums.h"
#include "analysis/plot_points.h"
#include "base/result.h"

namespace fiab::analysis {

// A probability paper on which a family's F(t) is a straight line: x = t or
// ln t, y = a transform of F (a location-scale family's standard quantile).
struct PaperAxes {
  TimeAxis axis;
  double (*y_of)(double failed_fraction);
};

// The paper of a family: Weibull x = ln t, y = ln(-ln(1 - F)); exponential
// x = t, y = -ln(1 - F); lognormal x = ln t, y = the normal quantile of F;
// normal x = t, the same y; loglogistic x = ln t, y = ln(F / (1 - F));
// Gumbel x = t, y = ln(-ln(1 - F)). Nothing for gamma, weibull3 (whose
// paper is that of t - gamma) and the two-part populations.
std::optional<PaperAxes> PaperAxesOf(Distribution distribution);

// The points' centred sums on a paper, each weighed by its count.
CentredSums PaperSums(std::span<const PlotPoint> points, const PaperAxes& paper);

// A least-squares line through the points on a paper, y = (x - location) /
// scale: kRry regresses y on x, kRrx x on y. Each direction keeps the slope
// it computes as it is and the other as its reciprocal, so a parameter read
// off either keeps the digits of that regression.
struct PaperLine {
  double location;  // the x where y = 0
  double rise;      // dy/dx = 1 / scale
  double run;       // dx/dy = scale
  double rho;       // the correlation of the points' x and y (the same for both directions)
};

// `method` is kRry or kRrx. No line from fewer than two distinct times among
// the points, nor from points that do not rise.
Result<PaperLine> FitPaperLine(std::span<const PlotPoint> points, const PaperAxes& paper,
                               FitMethod method);

// The line y = x / scale through the origin (the exponential's one
// parameter, scale = theta): kRry takes the slope of y on x, kRrx that of x
// on y, both by least squares without an intercept. The same refusals as
// FitPaperLine.
Result<double> FitPaperScaleThroughOrigin(std::span<const PlotPoint> points, const PaperAxes& paper,
                                          FitMethod method);

}  // namespace fiab::analysis
