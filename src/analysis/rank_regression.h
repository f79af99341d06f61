#pragma once

#include <span>

#include "analysis/analysis_request.h"
#include "analysis/model_fit.h"
#include "analysis/plot_points.h"
#include "analysis/weibull_distribution.h"
#include "base/result.h"

namespace fiab::analysis {

struct LocationScaleRow;  // location_scale_family.h

// A least-squares line through the points on Weibull probability paper.
struct RankRegressionFit {
  WeibullParameters weibull;
  double rho;  // the correlation of the points' x and y (the same for both directions)
};

// kRry regresses y on x (beta = slope, eta = exp(-intercept / beta)); kRrx
// regresses x on y (beta = 1 / slope, eta = exp(intercept)). `method` must be
// one of the two. No estimate with fewer than two distinct times among the
// points.
Result<RankRegressionFit> FitWeibullByRanks(std::span<const PlotPoint> points, FitMethod method);

// The line on each family's own paper (paper_line.h) as a fit every shared
// step reads: the fitted law and its parameters in the family's order, no
// covariance, a NaN loglik. A location-scale line y = (x - mu) / sigma
// gives mu and sigma, or alpha = e^mu and beta = 1 / sigma (loglogistic),
// as the Weibull's gives eta = e^mu and beta = 1 / sigma. The exponential's
// line goes through the origin, y = t / theta: one parameter, as the
// family has.
Result<ModelFit> FitWeibullModelByRanks(std::span<const PlotPoint> points, FitMethod method);
Result<ModelFit> FitExponentialByRanks(std::span<const PlotPoint> points, FitMethod method);
Result<ModelFit> FitLognormalByRanks(std::span<const PlotPoint> points, FitMethod method);
Result<ModelFit> FitLocationScaleByRanks(std::span<const PlotPoint> points,
                                         const LocationScaleRow& row, FitMethod method);

}  // namespace fiab::analysis
