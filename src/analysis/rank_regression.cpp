/*
 * Estimates the parameters of lifetime laws by fitting a straight line to plot points on each
 * law's probability paper and reading the parameters off that line. The Weibull model fit wraps
 * the plain Weibull one and drops its rho, while the lognormal fit goes through the general
 * location-scale fit. A refusal by the line fit is passed on unchanged.
 */
#include "analysis/rank_regression.h"

#include <cmath>
#include <limits>

#include "analysis/location_scale_family.h"
#include "analysis/lognormal_fit.h"
#include "analysis/paper_line.h"
#include "analysis/refusals.h"
#include "analysis/standard_laws.h"

namespace fiab::analysis {
namespace {

// No likelihood is computed here; NaN is neither above nor below any number, so test for it with
// std::isnan, not ==.
constexpr double kNoLoglik = std::numeric_limits<double>::quiet_NaN();

// ln t normal, as a row of the shared location-scale machinery.
const LocationScaleRow kLognormalRow{kLognormalFamily, Naming::kMuSigma,
                                     [](double mu, double sigma) -> LifetimeDistribution {
                                       return LognormalParameters{mu, sigma};
                                     }};

}  // namespace

Result<RankRegressionFit> FitWeibullByRanks(std::span<const PlotPoint> points, FitMethod method) {
  const Result<PaperLine> line = FitPaperLine(points, *PaperAxesOf(Distribution::kWeibull), method);
  if (!line) return line.refusal();
  // Weibull paper has ln(-ln(1 - F)) = beta (ln t - ln eta), so the slope is beta and the location
  // is ln eta.
  return RankRegressionFit{{line->rise, std::exp(line->location)}, line->rho};
}

Result<ModelFit> FitWeibullModelByRanks(std::span<const PlotPoint> points, FitMethod method) {
  const Result<RankRegressionFit> fit = FitWeibullByRanks(points, method);
  if (!fit) return fit.refusal();
  return ModelFit{fit->weibull, {fit->weibull.beta, fit->weibull.eta}, {}, kNoLoglik, {}};
}

Result<ModelFit> FitExponentialByRanks(std::span<const PlotPoint> points, FitMethod method) {
  // An exponential law has F = 0 at t = 0, so the line is held through the origin and leaves one
  // parameter.
  const Result<double> theta =
      FitPaperScaleThroughOrigin(points, *PaperAxesOf(Distribution::kExponential), method);
  if (!theta) return theta.refusal();
  return ModelFit{ExponentialParameters{*theta}, {*theta}, {}, kNoLoglik, {}};
}

Result<ModelFit> FitLognormalByRanks(std::span<const PlotPoint> points, FitMethod method) {
  return FitLocationScaleByRanks(points, kLognormalRow, method);
}

Result<ModelFit> FitLocationScaleByRanks(std::span<const PlotPoint> points,
                                         const LocationScaleRow& row, FitMethod method) {
  // A location-scale family's paper: its axis against its standard quantile.
  const Result<PaperLine> line =
      FitPaperLine(points, PaperAxes{row.family.axis, row.family.law.quantile}, method);
  if (!line) return line.refusal();
  const bool median_shape = row.naming == Naming::kMedianShape;
  // The pair must follow the argument order of row.make. A location of 0 gives 1 under
  // kMedianShape, else 0.
  const double first = median_shape ? std::exp(line->location) : line->location;
  const double second = median_shape ? line->rise : line->run;
  return ModelFit{row.make(first, second), {first, second}, {}, kNoLoglik, {}};
}

}  // namespace fiab::analysis
