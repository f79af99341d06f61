// Rank regression of the three-parameter Weibull: gamma straightens the
// points on the Weibull paper of t - gamma as far as any gamma can.
#include "analysis/weibull3_ranks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/plot_correlation.h"
#include "analysis/plot_points.h"
#include "analysis/rank_regression.h"
#include "analysis/refusals.h"
#include "analysis_samples.h"

namespace fiab::analysis {
namespace {

PlotPointList FieldPoints() {
  return PlotPoints(
      testing::WithSuspensions(
          testing::Failures({78.3, 89.0, 89.6, 103.0, 116.6, 131.6, 133.0, 137.1, 137.6, 142.4,
                             145.2, 149.8, 156.9, 169.9, 172.4, 196.1, 212.1}),
          {180, 230, 230}),
      RankMethod::kBenard);
}

// The points at t - gamma, and their line on the Weibull paper there.
RankRegressionFit LineAt(const PlotPointList& points, double gamma, FitMethod method) {
  std::vector<PlotPoint> shifted(points.begin(), points.end());
  for (PlotPoint& point : shifted) point.t -= gamma;
  const Result<RankRegressionFit> line = FitWeibullByRanks(shifted, method);
  EXPECT_TRUE(line) << line.reason();
  return line ? *line : RankRegressionFit{{0, 0}, 0};
}

// No gamma of a fine scan below the first time gives a larger rho, and
// gamma's neighbours give less; both directions share gamma and then draw
// the two-parameter lines of t - gamma.
TEST(FitWeibull3ByRanks, GammaMaximisesTheCorrelation) {
  const PlotPointList points = FieldPoints();
  const Result<Weibull3Line> rry = FitWeibull3ByRanks(points, FitMethod::kRry);
  const Result<Weibull3Line> rrx = FitWeibull3ByRanks(points, FitMethod::kRrx);
  ASSERT_TRUE(rry && rrx) << rry.reason() << rrx.reason();
  const double gamma = rry->weibull3.gamma;
  EXPECT_EQ(rrx->weibull3.gamma, gamma);
  double scanned_best = 0;
  for (double g = -200; g < 78.3; g += 0.05) {
    scanned_best = std::max(scanned_best, LineAt(points, g, FitMethod::kRry).rho);
  }
  EXPECT_GE(rry->rho, scanned_best);
  EXPECT_LT(scanned_best, rry->rho + 1e-6);  // the scan comes close to it
  for (const double step : {-1e-3, 1e-3}) {
    EXPECT_LT(LineAt(points, gamma + step, FitMethod::kRry).rho, rry->rho) << step;
  }
  for (const auto& [fit, method] : {std::pair{*rry, FitMethod::kRry}, {*rrx, FitMethod::kRrx}}) {
    const RankRegressionFit line = LineAt(points, gamma, method);
    EXPECT_NEAR(fit.weibull3.beta, line.weibull.beta, 1e-12 * line.weibull.beta);
    EXPECT_NEAR(fit.weibull3.eta, line.weibull.eta, 1e-12 * line.weibull.eta);
    EXPECT_NEAR(fit.rho, line.rho, 1e-14);
  }
  // The plot correlation of weibull3 is that of its best paper.
  EXPECT_EQ(PlotCorrelation(points, Distribution::kWeibull3), rry->rho);
}

// The same points a million time units later, where their ln t spread
// over a ten-thousandth: gamma moves with them, rho and the line stay.
TEST(FitWeibull3ByRanks, ALaterOriginMovesGammaAlone) {
  constexpr double kLater = 1e6;
  const PlotPointList points = FieldPoints();
  std::vector<PlotPoint> later(points.begin(), points.end());
  for (PlotPoint& point : later) point.t += kLater;
  const Result<Weibull3Line> moved = FitWeibull3ByRanks(later, FitMethod::kRry);
  const Result<Weibull3Line> line = FitWeibull3ByRanks(points, FitMethod::kRry);
  ASSERT_TRUE(moved && line) << moved.reason() << line.reason();
  EXPECT_NEAR(moved->weibull3.gamma - kLater, line->weibull3.gamma, 1e-6);
  EXPECT_NEAR(moved->weibull3.beta, line->weibull3.beta, 1e-7 * line->weibull3.beta);
  EXPECT_NEAR(moved->rho, line->rho, 1e-12);
}

// Points bent the other way from any Weibull's: rho rises as gamma falls.
TEST(FitWeibull3ByRanks, RefusesWithoutAnInteriorMaximum) {
  const PlotPointList points =
      PlotPoints(testing::Failures({21.4, 41.2, 56.0, 61.6, 73.7, 86.8, 87.6, 87.9, 90.9, 101.3,
                                    109.5, 109.6, 111.7, 115.9, 117.1}),
                 RankMethod::kBenard);
  EXPECT_GT(LineAt(points, -1000, FitMethod::kRry).rho, LineAt(points, -100, FitMethod::kRry).rho);
  const Result<Weibull3Line> line = FitWeibull3ByRanks(points, FitMethod::kRry);
  ASSERT_FALSE(line);
  EXPECT_EQ(line.reason().rfind(kWeibull3LineFarBelow, 0), 0u) << line.reason();
}

// Points at two distinct times: ln(t - gamma) at two values lies on a
// line with y for every gamma alike, so rho is flat and has no maximum,
// whatever the rounding of its scan.
TEST(FitWeibull3ByRanks, RefusesTwoTimes) {
  const Sample sample = testing::WithSuspensions(testing::Failures({0.22, 0.22, 0.22, 1.55}),
                                                 {15.38, 15.38, 807.42, 807.42});
  for (const RankMethod ranks : {RankMethod::kMean, RankMethod::kBenard, RankMethod::kMedian,
                                 RankMethod::kKaplanMeier, RankMethod::kNelsonAalen}) {
    for (const FitMethod method : {FitMethod::kRry, FitMethod::kRrx}) {
      const Result<Weibull3Line> line = FitWeibull3ByRanks(PlotPoints(sample, ranks), method);
      EXPECT_FALSE(line) << static_cast<int>(ranks) << " gamma "
                         << (line ? line->weibull3.gamma : 0);
    }
  }
}

TEST(FitWeibull3ByRanks, RefusesOneTime) {
  const PlotPointList points = PlotPoints(testing::Failures({50, 50, 50}), RankMethod::kBenard);
  const Result<Weibull3Line> line = FitWeibull3ByRanks(points, FitMethod::kRrx);
  ASSERT_FALSE(line);
  EXPECT_EQ(line.reason(), kFewerThanTwoPlotTimes);
}

}  // namespace
}  // namespace fiab::analysis
