#include "analysis/weibull3_ranks.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/input_checks.h"
#include "analysis/rank_regression.h"
#include "analysis/refusals.h"
#include "analysis/weibull3_location.h"
#include "analysis/weibull_distribution.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The weighted sums of one pass over the points.
struct MeanSums {
  double w = 0, x = 0, x1 = 0, x2 = 0, y = 0;
  void Add(const MeanSums& o) {
    w += o.w;
    x += o.x;
    x1 += o.x1;
    x2 += o.x2;
    y += o.y;
  }
};
struct CentredProducts {
  double xy = 0, xx = 0, yy = 0, x1y = 0, x2y = 0, xx1 = 0, x1x1 = 0, xx2 = 0;
  void Add(const CentredProducts& o) {
    xy += o.xy;
    xx += o.xx;
    yy += o.yy;
    x1y += o.x1y;
    x2y += o.x2y;
    xx1 += o.xx1;
    x1x1 += o.x1x1;
    xx2 += o.xx2;
  }
};

// ln rho of the points at gamma = first - distance, with its derivatives in
// gamma. With x = ln(t - gamma): x' = -1 / (t - gamma), x'' = -x'^2; C_ab
// the centred weighted sum of products of a and b; then rho = C_xy /
// sqrt(C_xx C_yy), C_xy' = C_x'y, C_xy'' = C_x''y, C_xx' = 2 C_xx',
// C_xx'' = 2 (C_x'x' + C_xx''). Two passes (means, then centred sums), so
// that a narrow spread of ln t far from 0 keeps its digits; the first keeps
// x and x' for the second in `log_z` and `slope`. Block by block on the
// threads.
LocationTerms LogCorrelation(std::span<const PlotPoint> points, const std::vector<double>& y,
                             double first, double distance, std::vector<double>& log_z,
                             std::vector<double>& slope) {
  MeanSums mean = ReduceBlocks(
      points.size(), MeanSums{},
      [&](std::size_t begin, std::size_t end) {
        MeanSums part;
        for (std::size_t i = begin; i < end; ++i) {
          const double w = points[i].count, z = (points[i].t - first) + distance;
          log_z[i] = std::log(z);
          slope[i] = -1 / z;
          part.w += w;
          part.x += w * log_z[i];
          part.x1 += w * slope[i];
          part.x2 -= w * slope[i] * slope[i];
          part.y += w * y[i];
        }
        return part;
      },
      [](MeanSums& total, const MeanSums& part) { total.Add(part); });
  mean.x /= mean.w;
  mean.x1 /= mean.w;
  mean.x2 /= mean.w;
  mean.y /= mean.w;
  const CentredProducts c = ReduceBlocks(
      points.size(), CentredProducts{},
      [&](std::size_t begin, std::size_t end) {
        CentredProducts part;
        for (std::size_t i = begin; i < end; ++i) {
          const double w = points[i].count;
          const double dx = log_z[i] - mean.x, dy = y[i] - mean.y;
          const double dx1 = slope[i] - mean.x1, dx2 = -slope[i] * slope[i] - mean.x2;
          part.xy += w * dx * dy;
          part.xx += w * dx * dx;
          part.yy += w * dy * dy;
          part.x1y += w * dx1 * dy;
          part.x2y += w * dx2 * dy;
          part.xx1 += w * dx * dx1;
          part.x1x1 += w * dx1 * dx1;
          part.xx2 += w * dx * dx2;
        }
        return part;
      },
      [](CentredProducts& total, const CentredProducts& part) { total.Add(part); });
  if (!(c.xy > 0) || !(c.xx > 0) || !(c.yy > 0)) return {kNaN, kNaN, kNaN};
  const double a = c.x1y / c.xy, b = 2 * c.xx1 / c.xx;
  return {std::log(c.xy) - 0.5 * std::log(c.xx) - 0.5 * std::log(c.yy), a - 0.5 * b,
          c.x2y / c.xy - a * a - 0.5 * (2 * (c.x1x1 + c.xx2) / c.xx - b * b)};
}

std::vector<PlotPoint> ShiftedPoints(std::span<const PlotPoint> points, double first,
                                     double distance) {
  std::vector<PlotPoint> shifted(points.begin(), points.end());
  for (PlotPoint& point : shifted) point.t = (point.t - first) + distance;
  return shifted;
}

}  // namespace

Result<Weibull3Line> FitWeibull3ByRanks(std::span<const PlotPoint> points, FitMethod method) {
  assert(method == FitMethod::kRry || method == FitMethod::kRrx);
  if (Status checked = CheckPlotPoints(points); !checked) return checked.refusal();
  const auto [lowest, highest] =
      std::minmax_element(points.begin(), points.end(),
                          [](const PlotPoint& a, const PlotPoint& b) { return a.t < b.t; });
  if (points.empty() || lowest->t == highest->t) return Refusal{kFewerThanTwoPlotTimes};
  const double first = lowest->t;
  std::vector<double> y(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) y[i] = WeibullPlotY(points[i].F);
  std::vector<double> log_z(points.size()), slope(points.size());
  const auto correlation = [&](double distance) {
    return LogCorrelation(points, y, first, distance, log_z, slope);
  };
  const LocationMaximum top =
      MaximizeOverLocation([&](double distance) { return correlation(distance).value; },
                           correlation, highest->t - first);
  if (top.end == LocationEnd::kNowhere) return Refusal{kPlotPointsNotRising};
  const double gamma = first - top.distance;
  if (top.end != LocationEnd::kInterior || top.search.stop != SearchStop::kConverged) {
    return RefusalAtEnd(
        top.end == LocationEnd::kFarBelow ? kWeibull3LineFarBelow : kWeibull3LineAtFirstTime,
        {{"gamma", gamma}});
  }
  const Result<RankRegressionFit> line =
      FitWeibullByRanks(ShiftedPoints(points, first, top.distance), method);
  if (!line) return line.refusal();
  return Weibull3Line{{line->weibull.beta, line->weibull.eta, gamma}, line->rho};
}

}  // namespace fiab::analysis
