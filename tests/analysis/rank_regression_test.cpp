#include "analysis/rank_regression.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <vector>

#include "analysis/life_families.h"
#include "analysis/plot_correlation.h"
#include "analysis/plot_points.h"
#include "analysis/refusals.h"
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

// The rank fits of every family with a paper: the Weibull's and the two
// fitted apart by their functions, the others by their family rows.
Result<ModelFit> FitByRanks(Distribution family, std::span<const PlotPoint> points,
                            FitMethod method) {
  switch (family) {
    case Distribution::kWeibull:
      return FitWeibullModelByRanks(points, method);
    case Distribution::kExponential:
      return FitExponentialByRanks(points, method);
    case Distribution::kLognormal:
      return FitLognormalByRanks(points, method);
    default: {
      const FamilyRow* row = FindFamily(family);
      if (row->fit_by_ranks == nullptr) return Refusal{"no line for this family"};
      return row->fit_by_ranks(points, method);
    }
  }
}

constexpr Distribution kFamiliesWithPapers[] = {
    Distribution::kWeibull, Distribution::kExponential, Distribution::kLognormal,
    Distribution::kNormal,  Distribution::kLoglogistic, Distribution::kGumbel};

// A point on a family's paper, as this test writes the papers down.
struct XY {
  double x, y;
};
XY OnPaperByHand(Distribution family, const PlotPoint& point) {
  const double F = point.F;
  const double log_t = std::log(point.t);
  const double normal = boost::math::quantile(boost::math::normal(), F);
  switch (family) {
    case Distribution::kWeibull:
      return {log_t, std::log(-std::log(1 - F))};
    case Distribution::kExponential:
      return {point.t, -std::log(1 - F)};
    case Distribution::kLognormal:
      return {log_t, normal};
    case Distribution::kNormal:
      return {point.t, normal};
    case Distribution::kLoglogistic:
      return {log_t, std::log(F / (1 - F))};
    default:  // Gumbel
      return {point.t, std::log(-std::log(1 - F))};
  }
}

// Textbook least squares on the points (a point of count c taken c times):
// y = a + b x, x = c + d y, and through the origin y = x / s_yx, x = s_xy y.
struct ByHand {
  double a, b, c, d, rho, s_yx, s_xy;
};
ByHand LeastSquaresByHand(Distribution family, std::span<const PlotPoint> points) {
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (const PlotPoint& point : points) {
    const XY p = OnPaperByHand(family, point);
    for (std::uint32_t k = 0; k < point.count; ++k) {
      n += 1;
      sx += p.x;
      sy += p.y;
      sxx += p.x * p.x;
      syy += p.y * p.y;
      sxy += p.x * p.y;
    }
  }
  const double cxx = sxx - sx * sx / n, cyy = syy - sy * sy / n, cxy = sxy - sx * sy / n;
  const double b = cxy / cxx, d = cxy / cyy;
  return {(sy - b * sx) / n,          b,         (sx - d * sy) / n, d,
          cxy / std::sqrt(cxx * cyy), sxx / sxy, sxy / syy};
}

// The family's parameters, in its order, from the hand-made line: a
// location-scale line y = (x - mu) / sigma, the Weibull's eta = e^mu and
// beta = 1 / sigma, the loglogistic's alpha = e^mu and beta = 1 / sigma.
std::vector<double> ParametersByHand(Distribution family, FitMethod method, const ByHand& line) {
  const bool rry = method == FitMethod::kRry;
  if (family == Distribution::kExponential) return {rry ? line.s_yx : line.s_xy};
  const double mu = rry ? -line.a / line.b : line.c;
  const double sigma = rry ? 1 / line.b : line.d;
  if (family == Distribution::kWeibull) return {1 / sigma, std::exp(mu)};
  if (family == Distribution::kLoglogistic) return {std::exp(mu), 1 / sigma};
  return {mu, sigma};
}

// Complete data, suspensions among the failures (fractional order numbers),
// and a tie of 40 units, whose points stand for several units each.
std::vector<PlotPointList> ScatteredPointSets() {
  Sample tie = Failures({20, 80, 120});
  tie.timed.push_back({50, Observation::kFailure, 40});
  return {
      PlotPoints(Failures({25, 43, 53, 65, 76, 86, 95, 115, 132, 150}), RankMethod::kBenard),
      PlotPoints(WithSuspensions(Failures({25, 43, 53, 65, 76, 86, 95, 115, 132, 150}),
                                 {60, 100, 160, 160}),
                 RankMethod::kMean),
      PlotPoints(tie, RankMethod::kMedian),
  };
}

TEST(FitByRanks, EveryFamilysLineIsTheLeastSquaresLineOnItsPaper) {
  const std::vector<PlotPointList> sets = ScatteredPointSets();
  ASSERT_LT(sets[2].size(), 43u);  // the tie is in counted points
  for (const Distribution family : kFamiliesWithPapers) {
    for (std::size_t set = 0; set < sets.size(); ++set) {
      SCOPED_TRACE(::testing::Message()
                   << "family " << static_cast<int>(family) << ", set " << set);
      const ByHand line = LeastSquaresByHand(family, sets[set]);
      std::vector<double> by_method[2];
      for (const FitMethod method : {FitMethod::kRry, FitMethod::kRrx}) {
        const Result<ModelFit> fit = FitByRanks(family, sets[set], method);
        ASSERT_TRUE(fit) << fit.reason();
        const std::vector<double> expected = ParametersByHand(family, method, line);
        ASSERT_EQ(fit->parameters.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
          EXPECT_NEAR(fit->parameters[i], expected[i], 1e-10 * std::abs(expected[i])) << i;
        }
        EXPECT_TRUE(fit->covariance.empty());
        EXPECT_TRUE(std::isnan(fit->loglik));
        by_method[method == FitMethod::kRry ? 0 : 1] = fit->parameters;
      }
      // Scattered points: the two regressions are two lines, their slopes
      // apart by the factor rho^2 (1 - rho^2 is 0.29 % at the least here).
      double apart = 0;
      for (std::size_t i = 0; i < by_method[0].size(); ++i) {
        apart = std::max(apart, std::abs(by_method[0][i] / by_method[1][i] - 1));
      }
      EXPECT_GT(apart, 2e-3);
      // The plot correlation is that of the same points on the same paper.
      const std::optional<double> rho = PlotCorrelation(sets[set], family);
      ASSERT_TRUE(rho);
      EXPECT_NEAR(*rho, line.rho, 1e-12);
      EXPECT_LT(*rho, 1.0);
    }
  }
}

// The Weibull line keeps its correlation, to the bit, as the plot's.
TEST(FitWeibullByRanks, ItsRhoIsThePlotCorrelation) {
  for (const PlotPointList& points : ScatteredPointSets()) {
    const Result<RankRegressionFit> fit = FitWeibullByRanks(points, FitMethod::kRrx);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->rho, PlotCorrelation(points, Distribution::kWeibull));
  }
}

// Points placed exactly on a family's F give its law back, in both
// directions: the parameters and the fitted law itself (its F at a time).
TEST(FitByRanks, PointsOnAFamilysLineGiveItsLaw) {
  const LifetimeDistribution laws[] = {WeibullParameters{2.5, 400},    ExponentialParameters{70},
                                       LognormalParameters{4.2, 0.8},  NormalParameters{100, 15},
                                       LoglogisticParameters{90, 3.5}, GumbelParameters{120, 25}};
  for (std::size_t i = 0; i < std::size(laws); ++i) {
    const Distribution family = kFamiliesWithPapers[i];
    SCOPED_TRACE(static_cast<int>(family));
    PlotPointList points;
    for (const double f : {0.05, 0.2, 0.4, 0.6, 0.9}) points.push_back({Quantile(laws[i], f), f});
    const double median = Quantile(laws[i], 0.5);
    for (const FitMethod method : {FitMethod::kRry, FitMethod::kRrx}) {
      const Result<ModelFit> fit = FitByRanks(family, points, method);
      ASSERT_TRUE(fit) << fit.reason();
      EXPECT_EQ(fit->fitted.index(), laws[i].index());
      EXPECT_NEAR(FailedFraction(fit->fitted, median), 0.5, 1e-12);
      EXPECT_NEAR(FailedFraction(fit->fitted, 1.3 * median), FailedFraction(laws[i], 1.3 * median),
                  1e-12);
    }
  }
}

// Every family's line, like the Weibull's, needs two distinct times, and
// each refusal is the same line of text.
TEST(FitByRanks, RefusesFewerThanTwoDistinctTimesOnEveryPaper) {
  const std::vector<PlotPointList> rows = {
      {{100, 0.3}},
      PlotPoints(Failures({70, 70, 70}), RankMethod::kMean),
  };
  for (const Distribution family : kFamiliesWithPapers) {
    for (const auto& points : rows) {
      for (const FitMethod method : {FitMethod::kRry, FitMethod::kRrx}) {
        const Result<ModelFit> fit = FitByRanks(family, points, method);
        ASSERT_FALSE(fit);
        EXPECT_EQ(fit.reason(), kFewerThanTwoPlotTimes);
      }
    }
  }
  // Gamma has no paper of its own: no line.
  EXPECT_EQ(FindFamily(Distribution::kGamma)->fit_by_ranks, nullptr);
}

}  // namespace
}  // namespace fiab::analysis
