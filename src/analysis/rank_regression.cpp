#include "analysis/rank_regression.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace fiab::analysis {

namespace {

// Centred sums of the points on Weibull paper, two passes for accuracy.
struct CentredSums {
  double mean_x = 0, mean_y = 0;
  double xx = 0, yy = 0, xy = 0;
};

CentredSums SumPoints(std::span<const PlotPoint> points) {
  CentredSums sums;
  for (const PlotPoint& point : points) {
    sums.mean_x += WeibullPlotX(point.t);
    sums.mean_y += WeibullPlotY(point.F);
  }
  const auto count = static_cast<double>(points.size());
  sums.mean_x /= count;
  sums.mean_y /= count;
  for (const PlotPoint& point : points) {
    const double dx = WeibullPlotX(point.t) - sums.mean_x;
    const double dy = WeibullPlotY(point.F) - sums.mean_y;
    sums.xx += dx * dx;
    sums.yy += dy * dy;
    sums.xy += dx * dy;
  }
  return sums;
}

}  // namespace

Estimate<RankRegressionFit> FitWeibullByRanks(std::span<const PlotPoint> points, FitMethod method) {
  assert(method == FitMethod::kRry || method == FitMethod::kRrx);
  const bool two_times = std::any_of(points.begin(), points.end(), [&](const PlotPoint& point) {
    return point.t != points.front().t;
  });
  if (!two_times) {
    return NoEstimate{
        "Mai putin de doua momente distincte de defectare in grafic: dreapta nu "
        "poate fi trasata."};
  }
  const CentredSums sums = SumPoints(points);
  if (!(sums.xy > 0) || !(sums.yy > 0)) {
    return NoEstimate{
        "Punctele graficului nu cresc cu timpul: dreapta nu da o distributie Weibull."};
  }
  RankRegressionFit fit;
  fit.rho = sums.xy / std::sqrt(sums.xx * sums.yy);
  if (method == FitMethod::kRry) {
    const double slope = sums.xy / sums.xx;  // y on x
    fit.weibull.beta = slope;
    fit.weibull.eta = std::exp(sums.mean_x - sums.mean_y / slope);
  } else {
    const double slope = sums.xy / sums.yy;  // x on y
    fit.weibull.beta = 1 / slope;
    fit.weibull.eta = std::exp(sums.mean_x - slope * sums.mean_y);
  }
  return fit;
}

}  // namespace fiab::analysis
