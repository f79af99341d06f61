#include "analysis/rank_regression.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "analysis/input_checks.h"
#include "analysis/paper_sums.h"
#include "analysis/refusals.h"

namespace fiab::analysis {

namespace {

CentredSums SumPoints(std::span<const PlotPoint> points) {
  return SumOnPaper(points, [](const PlotPoint& point) {
    return PaperPoint{WeibullPlotX(point.t), WeibullPlotY(point.F)};
  });
}

}  // namespace

Result<RankRegressionFit> FitWeibullByRanks(std::span<const PlotPoint> points, FitMethod method) {
  assert(method == FitMethod::kRry || method == FitMethod::kRrx);
  if (Status checked = CheckPlotPoints(points); !checked) return checked.refusal();
  const bool two_times = std::any_of(points.begin(), points.end(), [&](const PlotPoint& point) {
    return point.t != points.front().t;
  });
  if (!two_times) {
    return Refusal{kFewerThanTwoPlotTimes};
  }
  const CentredSums sums = SumPoints(points);
  if (!(sums.xy > 0) || !(sums.yy > 0)) {
    return Refusal{kPlotPointsNotRising};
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
