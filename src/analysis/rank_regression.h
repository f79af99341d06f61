#pragma once

#include <span>

#include "analysis/analysis_request.h"
#include "base/result.h"
#include "analysis/plot_points.h"
#include "analysis/weibull_distribution.h"

namespace fiab::analysis {

// A least-squares line through the points on Weibull probability paper.
struct RankRegressionFit {
  WeibullParameters weibull;
  double rho;  // the correlation of the points' x and y (the same for both directions)
};

// kRry regresses y on x (beta = slope, eta = exp(-intercept / beta)); kRrx
// regresses x on y (beta = 1 / slope, eta = exp(intercept)). `method` must be
// one of the two. No estimate with fewer than two distinct times among the
// points. Also serves as the plot correlation of any fit's points.
Result<RankRegressionFit> FitWeibullByRanks(std::span<const PlotPoint> points, FitMethod method);

}  // namespace fiab::analysis
