#include "analysis/plot_correlation.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "analysis/math_policy.h"
#include "analysis/paper_sums.h"
#include "analysis/rank_regression.h"

namespace fiab::analysis {
namespace {

PaperPoint OnPaper(const PlotPoint& point, Distribution distribution) {
  if (distribution == Distribution::kExponential) return {point.t, -std::log1p(-point.F)};
  return {std::log(point.t), -std::numbers::sqrt2 * math::ErfcInv(2.0 * point.F)};
}

}  // namespace

std::optional<double> PlotCorrelation(std::span<const PlotPoint> points,
                                      Distribution distribution) {
  assert(distribution != Distribution::kAll);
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
