#include "analysis/rank_regression.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace fiab::analysis {

namespace {

// Centred sums of the points on Weibull paper, two passes for accuracy.
struct CentredSums {
  double mean_x = 0, mean_y = 0;
  double xx = 0, yy = 0, xy = 0;
};

// The first pass keeps the points' coordinates on the paper for the second:
// each logarithm is taken once.
CentredSums SumPoints(std::span<const PlotPoint> points) {
  CentredSums sums;
  struct PaperPoint {
    double x, y;
  };
  std::vector<PaperPoint> on_paper(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    on_paper[i] = {WeibullPlotX(points[i].t), WeibullPlotY(points[i].F)};
    sums.mean_x += on_paper[i].x;
    sums.mean_y += on_paper[i].y;
  }
  const auto count = static_cast<double>(points.size());
  sums.mean_x /= count;
  sums.mean_y /= count;
  for (const PaperPoint& point : on_paper) {
    const double dx = point.x - sums.mean_x;
    const double dy = point.y - sums.mean_y;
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
