#include "analysis/weibull3_ranks.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "analysis/input_checks.h"
#include "analysis/rank_regression.h"
#include "analysis/refusals.h"
#include "analysis/weibull3_location.h"
#include "analysis/weibull_distribution.h"

namespace fiab::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ln rho of the points at gamma = first - distance, with its derivatives in
// gamma. With x = ln(t - gamma): x' = -1 / (t - gamma), x'' = -x'^2; C_ab
// the centred weighted sum of products of a and b; then rho = C_xy /
// sqrt(C_xx C_yy), C_xy' = C_x'y, C_xy'' = C_x''y, C_xx' = 2 C_xx',
// C_xx'' = 2 (C_x'x' + C_xx''). Two passes (means, then centred sums), so
// that a narrow spread of ln t far from 0 keeps its digits.
LocationTerms LogCorrelation(std::span<const PlotPoint> points, const std::vector<double>& y,
                             double first, double distance) {
  struct Means {
    double w = 0, x = 0, x1 = 0, x2 = 0, y = 0;
  } mean;
  const auto at = [&](std::size_t i) { return (points[i].t - first) + distance; };
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double w = points[i].count, z = at(i);
    mean.w += w;
    mean.x += w * std::log(z);
    mean.x1 -= w / z;
    mean.x2 -= w / (z * z);
    mean.y += w * y[i];
  }
  mean.x /= mean.w;
  mean.x1 /= mean.w;
  mean.x2 /= mean.w;
  mean.y /= mean.w;
  double xy = 0, xx = 0, yy = 0, x1y = 0, x2y = 0, xx1 = 0, x1x1 = 0, xx2 = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double w = points[i].count, z = at(i);
    const double dx = std::log(z) - mean.x, dy = y[i] - mean.y;
    const double dx1 = -1 / z - mean.x1, dx2 = -1 / (z * z) - mean.x2;
    xy += w * dx * dy;
    xx += w * dx * dx;
    yy += w * dy * dy;
    x1y += w * dx1 * dy;
    x2y += w * dx2 * dy;
    xx1 += w * dx * dx1;
    x1x1 += w * dx1 * dx1;
    xx2 += w * dx * dx2;
  }
  if (!(xy > 0) || !(xx > 0) || !(yy > 0)) return {kNaN, kNaN, kNaN};
  const double a = x1y / xy, b = 2 * xx1 / xx;
  return {std::log(xy) - 0.5 * std::log(xx) - 0.5 * std::log(yy), a - 0.5 * b,
          x2y / xy - a * a - 0.5 * (2 * (x1x1 + xx2) / xx - b * b)};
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
  const auto [lowest, highest] = std::minmax_element(
      points.begin(), points.end(),
      [](const PlotPoint& a, const PlotPoint& b) { return a.t < b.t; });
  if (points.empty() || lowest->t == highest->t) return Refusal{kFewerThanTwoPlotTimes};
  const double first = lowest->t;
  std::vector<double> y(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) y[i] = WeibullPlotY(points[i].F);
  const LocationMaximum top = MaximizeOverLocation(
      [&](double distance) { return LogCorrelation(points, y, first, distance); },
      highest->t - first);
  if (top.end == LocationEnd::kNowhere) return Refusal{kPlotPointsNotRising};
  const double gamma = first - top.distance;
  if (top.end != LocationEnd::kInterior || top.search.stop != SearchStop::kConverged) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.6g", gamma);
    return Refusal{std::string(top.end == LocationEnd::kFarBelow ? kWeibull3LineFarBelow
                                                                 : kWeibull3LineAtFirstTime) +
                   "; la margine: gamma = " + shown + "."};
  }
  const Result<RankRegressionFit> line =
      FitWeibullByRanks(ShiftedPoints(points, first, top.distance), method);
  if (!line) return line.refusal();
  return Weibull3Line{{line->weibull.beta, line->weibull.eta, gamma}, line->rho};
}

}  // namespace fiab::analysis
