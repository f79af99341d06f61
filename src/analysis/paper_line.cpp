/*
 * Fits least-squares lines to plot points on probability paper. PaperAxesOf gives a family's axes,
 * PaperSums maps the points through them into centred sums, and both fits work from those sums
 * alone. SumsOfALine guards both fits, so they divide only by sums already checked.
 */
#include "analysis/paper_line.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "analysis/input_checks.h"
#include "analysis/math_policy.h"
#include "analysis/refusals.h"
#include "analysis/standard_laws.h"
#include "analysis/weibull_distribution.h"

namespace fiab::analysis {
namespace {

// Log1p keeps the digits of a small F: at F = 1e-17, 1 - F would round to 1 and y to 0.
double ExponentialY(double failed_fraction) { return -math::Log1p(-failed_fraction); }

// The centred sums of points that can carry a line: valid, of at least two
// distinct times, rising on the paper.
Result<CentredSums> SumsOfALine(std::span<const PlotPoint> points, const PaperAxes& paper) {
  if (Status checked = CheckPlotPoints(points); !checked) return checked.refusal();
  // Compares the times themselves rather than testing xx, which rounding could blur. An empty span
  // also ends in this refusal, without front() being read.
  const bool two_times = std::any_of(points.begin(), points.end(), [&](const PlotPoint& point) {
    return point.t != points.front().t;
  });
  if (!two_times) return Refusal{kFewerThanTwoPlotTimes};
  const CentredSums sums = PaperSums(points, paper);
  // Written as negations so that NaN sums are refused too. Positive xy makes the slope, and hence
  // the scale, positive.
  if (!(sums.xy > 0) || !(sums.yy > 0)) return Refusal{kPlotPointsNotRising};
  return sums;
}

}  // namespace

std::optional<PaperAxes> PaperAxesOf(Distribution distribution) {
  switch (distribution) {
    case Distribution::kWeibull:
      return PaperAxes{TimeAxis::kLogTime, WeibullPlotY};
    case Distribution::kExponential:
      return PaperAxes{TimeAxis::kTime, ExponentialY};
    case Distribution::kLognormal:
      return PaperAxes{TimeAxis::kLogTime, kNormalLaw.quantile};
    case Distribution::kNormal:
      return PaperAxes{TimeAxis::kTime, kNormalLaw.quantile};
    case Distribution::kLoglogistic:
      return PaperAxes{TimeAxis::kLogTime, kLogisticLaw.quantile};
    case Distribution::kGumbel:
      return PaperAxes{TimeAxis::kTime, kSmallestExtremeLaw.quantile};
    default:
      return std::nullopt;
  }
}

CentredSums PaperSums(std::span<const PlotPoint> points, const PaperAxes& paper) {
  const bool log_time = paper.axis == TimeAxis::kLogTime;
  return SumOnPaper(points, [&](const PlotPoint& point) {
    return PaperPoint{log_time ? std::log(point.t) : point.t, paper.y_of(point.F)};
  });
}

Result<PaperLine> FitPaperLine(std::span<const PlotPoint> points, const PaperAxes& paper,
                               FitMethod method) {
  // Without asserts, any method other than kRry would take the x on y branch.
  assert(method == FitMethod::kRry || method == FitMethod::kRrx);
  const Result<CentredSums> sums = SumsOfALine(points, paper);
  if (!sums) return sums.refusal();
  PaperLine line;
  line.rho = sums->xy / std::sqrt(sums->xx * sums->yy);
  // Both lines pass through the means and differ only in slope. Paper points (0, 0), (1, 1), (2,
  // 1) give xx = 2, yy = 2/3, xy = 1: kRry has rise 0.5 and run 2, kRrx has run 1.5.
  if (method == FitMethod::kRry) {
    line.rise = sums->xy / sums->xx;  // y on x
    line.run = 1 / line.rise;
    line.location = sums->mean_x - sums->mean_y / line.rise;
  } else {
    line.run = sums->xy / sums->yy;  // x on y
    line.rise = 1 / line.run;
    line.location = sums->mean_x - line.run * sums->mean_y;
  }
  return line;
}

Result<double> FitPaperScaleThroughOrigin(std::span<const PlotPoint> points, const PaperAxes& paper,
                                          FitMethod method) {
  assert(method == FitMethod::kRry || method == FitMethod::kRrx);
  const Result<CentredSums> sums = SumsOfALine(points, paper);
  if (!sums) return sums.refusal();
  // The sums about the origin from those about the means: S_xy = xy + n mx my.
  const double n = sums->count;
  // For those same three points, 1 + 3 * 1 * 2/3 = 3, which is the plain sum of x * y. kRry then
  // returns (2 + 3) / 3 = 5/3 and kRrx 3 / (2/3 + 4/3) = 1.5.
  const double xy = sums->xy + n * sums->mean_x * sums->mean_y;
  if (method == FitMethod::kRry) {
    return (sums->xx + n * sums->mean_x * sums->mean_x) / xy;  // 1 / (S_xy / S_xx)
  }
  return xy / (sums->yy + n * sums->mean_y * sums->mean_y);
}

}  // namespace fiab::analysis
