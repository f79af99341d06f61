#include "analysis/rank_regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/plot_points.h"
#include "analysis_samples.h"

namespace fiab::analysis {
namespace {

using testing::Failures;
using testing::WithSuspensions;

// Each row: complete failure times, ranks, direction, and the published beta
// and eta with the half unit of their last printed digit as the tolerance
// (the figures are rounded there, so any larger gap is a different method).
struct PublishedFit {
  std::vector<double> times;
  RankMethod ranks;
  FitMethod method;
  double beta, beta_tolerance;
  double eta, eta_tolerance;
};

TEST(FitWeibullByRanks, ReproducesPublishedFigures) {
  const std::vector<double> ten = {25, 43, 53, 65, 76, 86, 95, 115, 132, 150};
  const std::vector<double> twelve = {315, 386, 487, 509, 512, 613, 660, 725, 753, 811, 848, 872};
  const std::vector<double> unsorted = {9402.7, 6082.4,  13367.2, 10644.6, 8632.0,
                                        3043.4, 12860.2, 1034.5,  2550.9,  3637.1};
  const PublishedFit rows[] = {
      {ten, RankMethod::kMean, FitMethod::kRry, 1.817692, 5e-7, 97.77268, 5e-6},
      {ten, RankMethod::kBenard, FitMethod::kRry, 2.027391, 5e-7, 96.37349, 5e-6},
      {twelve, RankMethod::kBenard, FitMethod::kRrx, 3.533522, 5e-7, 693.382089, 5e-7},
      {unsorted, RankMethod::kBenard, FitMethod::kRrx, 1.349210, 5e-7, 8138.105, 5e-4},
  };
  for (const PublishedFit& row : rows) {
    SCOPED_TRACE(row.times.front());
    const PlotPointList points = PlotPoints(Failures(row.times), row.ranks);
    const Result<RankRegressionFit> fit = FitWeibullByRanks(points, row.method);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(row.beta, fit->weibull.beta, row.beta_tolerance);
    EXPECT_NEAR(row.eta, fit->weibull.eta, row.eta_tolerance);
  }
}

// Regressing x on y and y on x give different lines unless the points lie on
// one: the slopes differ by the factor rho^2, the same rho for both.
TEST(FitWeibullByRanks, DirectionsDifferByRhoSquared) {
  const PlotPointList points =
      PlotPoints(Failures({25, 43, 53, 65, 76, 86, 95, 115, 132, 150}), RankMethod::kBenard);
  const Result<RankRegressionFit> on_y = FitWeibullByRanks(points, FitMethod::kRry);
  const Result<RankRegressionFit> on_x = FitWeibullByRanks(points, FitMethod::kRrx);
  ASSERT_TRUE(on_y && on_x);
  EXPECT_DOUBLE_EQ(on_y->rho, on_x->rho);
  EXPECT_GT(on_y->rho, 0.9);
  EXPECT_LT(on_y->rho, 1.0);
  // beta_rry = slope of y on x = rho^2 / (slope of x on y) = rho^2 beta_rrx.
  EXPECT_NEAR(on_y->weibull.beta, on_y->rho * on_y->rho * on_x->weibull.beta, 1e-12);
  EXPECT_LT(on_y->weibull.beta, on_x->weibull.beta);
}

// Points exactly on a Weibull line give that Weibull back in both directions.
TEST(FitWeibullByRanks, PointsOnALineGiveItsParameters) {
  const WeibullParameters truth{2.5, 400};
  PlotPointList points;
  for (double f : {0.05, 0.2, 0.4, 0.6, 0.9}) points.push_back({WeibullQuantile(truth, f), f});
  for (FitMethod method : {FitMethod::kRry, FitMethod::kRrx}) {
    const Result<RankRegressionFit> fit = FitWeibullByRanks(points, method);
    ASSERT_TRUE(fit);
    // Only rounding separates the points from the line: a few ulps each.
    EXPECT_NEAR(truth.beta, fit->weibull.beta, 1e-12 * truth.beta);
    EXPECT_NEAR(truth.eta, fit->weibull.eta, 1e-12 * truth.eta);
    EXPECT_NEAR(1.0, fit->rho, 1e-14);
  }
}

// Kaplan-Meier on complete data ends at F = 1: that point is left out of the
// plot and so of the fit, which is then the fit of F = i/n for i < n.
TEST(FitWeibullByRanks, KaplanMeierFinalPointLeftOutOfTheFit) {
  const std::vector<double> times = {25, 43, 53, 65, 76, 86, 95, 115, 132, 150};
  const PlotPointList points = PlotPoints(Failures(times), RankMethod::kKaplanMeier);
  ASSERT_EQ(times.size() - 1, points.size());
  PlotPointList by_hand;
  for (std::size_t i = 0; i + 1 < times.size(); ++i) {
    by_hand.push_back({times[i], static_cast<double>(i + 1) / 10});
  }
  for (FitMethod method : {FitMethod::kRry, FitMethod::kRrx}) {
    const Result<RankRegressionFit> fit = FitWeibullByRanks(points, method);
    const Result<RankRegressionFit> expected = FitWeibullByRanks(by_hand, method);
    ASSERT_TRUE(fit && expected);
    // The same points up to the rounding of 1 - prod(1 - 1/k): a few ulps.
    EXPECT_NEAR(expected->weibull.beta, fit->weibull.beta, 1e-12);
    EXPECT_NEAR(expected->weibull.eta, fit->weibull.eta, 1e-10);
  }
}

// Rows that give no line: one time only, however many points.
TEST(FitWeibullByRanks, RefusesFewerThanTwoDistinctTimes) {
  const std::vector<PlotPointList> rows = {
      {},
      {{100, 0.3}},
      PlotPoints(Failures({70, 70, 70}), RankMethod::kMean),
      PlotPoints(WithSuspensions(Failures({50}), {80, 90}), RankMethod::kBenard),
  };
  for (const auto& points : rows) {
    SCOPED_TRACE(points.size());
    for (FitMethod method : {FitMethod::kRry, FitMethod::kRrx}) {
      const Result<RankRegressionFit> fit = FitWeibullByRanks(points, method);
      EXPECT_FALSE(fit);
      EXPECT_FALSE(fit.reason().empty());
    }
  }
}

}  // namespace
}  // namespace fiab::analysis
