#include "analysis/plot_correlation.h"

#include <boost/math/special_functions/erf.hpp>
#include <cassert>
#include <cmath>
#include <numbers>

#include "analysis/rank_regression.h"

namespace fiab::analysis {
namespace {

struct PaperPoint {
  double x;
  double y;
};

PaperPoint OnPaper(const PlotPoint& point, Distribution distribution) {
  if (distribution == Distribution::kExponential) return {point.t, -std::log1p(-point.F)};
  return {std::log(point.t), -std::numbers::sqrt2 * boost::math::erfc_inv(2.0 * point.F)};
}

}  // namespace

std::optional<double> PlotCorrelation(std::span<const PlotPoint> points,
                                      Distribution distribution) {
  assert(distribution != Distribution::kAll);
  if (distribution == Distribution::kWeibull) {
    const Estimate<RankRegressionFit> line = FitWeibullByRanks(points, FitMethod::kRry);
    if (!line) return std::nullopt;
    return line->rho;
  }
  double mean_x = 0.0, mean_y = 0.0;
  for (const PlotPoint& point : points) {
    const PaperPoint p = OnPaper(point, distribution);
    mean_x += p.x;
    mean_y += p.y;
  }
  const auto count = static_cast<double>(points.size());
  mean_x /= count;
  mean_y /= count;
  double xx = 0.0, yy = 0.0, xy = 0.0;
  for (const PlotPoint& point : points) {
    const PaperPoint p = OnPaper(point, distribution);
    xx += (p.x - mean_x) * (p.x - mean_x);
    yy += (p.y - mean_y) * (p.y - mean_y);
    xy += (p.x - mean_x) * (p.y - mean_y);
  }
  if (!(xx > 0.0) || !(yy > 0.0)) return std::nullopt;
  return xy / std::sqrt(xx * yy);
}

}  // namespace fiab::analysis
