#include "analysis/plot_correlation.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "analysis/math_policy.h"
#include "analysis/paper_sums.h"
#include "analysis/rank_regression.h"
#include "analysis/weibull3_ranks.h"
#include "analysis/weibull_distribution.h"

namespace fiab::analysis {
namespace {

// Each family's paper: x = t or ln t, y its standard law's quantile of F.
PaperPoint OnPaper(const PlotPoint& point, Distribution distribution) {
  const double normal = -std::numbers::sqrt2 * math::ErfcInv(2.0 * point.F);
  switch (distribution) {
    case Distribution::kExponential:
      return {point.t, -std::log1p(-point.F)};
    case Distribution::kNormal:
      return {point.t, normal};
    case Distribution::kGumbel:
      return {point.t, WeibullPlotY(point.F)};
    case Distribution::kLoglogistic:
      return {std::log(point.t), std::log(point.F) - std::log1p(-point.F)};
    default:
      return {std::log(point.t), normal};
  }
}

}  // namespace

std::optional<double> PlotCorrelation(std::span<const PlotPoint> points,
                                      Distribution distribution) {
  assert(distribution != Distribution::kAll);
  // Gamma and the two-part populations have no straight-line paper.
  if (distribution == Distribution::kGamma || distribution == Distribution::kWeibullMixture ||
      distribution == Distribution::kWeibullCr || distribution == Distribution::kWeibullDs) {
    return std::nullopt;
  }
  // Weibull3's paper is the Weibull paper of t - gamma, with the gamma that
  // puts the points most nearly on a line.
  if (distribution == Distribution::kWeibull3) {
    const Result<Weibull3Line> line = FitWeibull3ByRanks(points, FitMethod::kRry);
    if (!line) return std::nullopt;
    return line->rho;
  }
  if (distribution == Distribution::kWeibull) {
    const Result<RankRegressionFit> line = FitWeibullByRanks(points, FitMethod::kRry);
    if (!line) return std::nullopt;
    return line->rho;
  }
  const CentredSums sums =
      SumOnPaper(points, [&](const PlotPoint& point) { return OnPaper(point, distribution); });
  if (!(sums.xx > 0.0) || !(sums.yy > 0.0)) return std::nullopt;
  return sums.xy / std::sqrt(sums.xx * sums.yy);
}

}  // namespace fiab::analysis
