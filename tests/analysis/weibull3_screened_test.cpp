// The three-parameter Weibull on large samples, whose scans over gamma are
// previewed on a thinned copy: they reach the maximum, the rank gamma and
// the refusals of the same data searched in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/plot_points.h"
#include "analysis/rank_regression.h"
#include "analysis/refusals.h"
#include "analysis/screening_sample.h"
#include "analysis/weibull3_fit.h"
#include "analysis/weibull3_ranks.h"

namespace fiab::analysis {
namespace {

constexpr std::uint32_t kCopies = 16;

// Uniform in (0, 1), the same on every standard library.
double Uniform(std::mt19937_64& random) {
  return (static_cast<double>(random() >> 11) + 0.5) * 0x1p-53;
}

// `units` units whose lives come from `life(u)` for a uniform u, each
// suspended at 1.5 times a life of its own when that comes first.
template <typename Life>
Sample Draw(std::size_t units, const Life& life, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Sample sample;
  for (std::size_t i = 0; i < units; ++i) {
    const double t = life(Uniform(random)), end = 1.5 * life(Uniform(random));
    sample.timed.push_back(
        {std::min(t, end), t <= end ? Observation::kFailure : Observation::kSuspension, 1});
  }
  return sample;
}

// A Weibull of beta 1.6, eta 100 and gamma 30.
Sample DrawWeibull3(std::size_t units, std::uint64_t seed) {
  return Draw(
      units, [](double u) { return 30 + 100 * std::pow(-std::log(u), 1 / 1.6); }, seed);
}

// Each unit as kCopies rows in shuffled order (a sample that is
// screened), and as one row of kCopies units (one that is not).
struct Twins {
  Sample rows, grouped;
};
Twins TwinsOf(const Sample& drawn) {
  Twins twins;
  for (const TimedUnits& units : drawn.timed) {
    twins.grouped.timed.push_back({units.time, units.observation, kCopies});
    for (std::uint32_t copy = 0; copy < kCopies; ++copy) twins.rows.timed.push_back(units);
  }
  std::shuffle(twins.rows.timed.begin(), twins.rows.timed.end(), std::mt19937(5));
  return twins;
}

TEST(Weibull3Screened, ReachesTheMaximumAndRankGammaOfItsGroupedTwin) {
  const Twins twins = TwinsOf(DrawWeibull3(4096, 11));
  ASSERT_TRUE(ScreeningSample(twins.rows));
  ASSERT_FALSE(ScreeningSample(twins.grouped));
  const Result<Weibull3Mle> screened = FitWeibull3Mle(twins.rows);
  const Result<Weibull3Mle> direct = FitWeibull3Mle(twins.grouped);
  ASSERT_TRUE(direct) << direct.reason();
  ASSERT_TRUE(screened) << screened.reason();
  EXPECT_NEAR(screened->loglik, direct->loglik, 1e-12 * std::fabs(direct->loglik));
  const Weibull3Parameters& s = screened->weibull3;
  const Weibull3Parameters& d = direct->weibull3;
  EXPECT_NEAR(s.beta, d.beta, 1e-9 * d.beta);
  EXPECT_NEAR(s.eta, d.eta, 1e-9 * d.eta);
  EXPECT_NEAR(s.gamma, d.gamma, 1e-9 * d.eta);
  EXPECT_NEAR(d.gamma, 30, 1);
  ASSERT_EQ(screened->covariance.size(), direct->covariance.size());
  for (std::size_t i = 0; i < direct->covariance.size(); ++i) {
    EXPECT_NEAR(screened->covariance[i], direct->covariance[i],
                1e-6 * std::fabs(direct->covariance[i]))
        << i;
  }
  const Result<Weibull3Line> screened_line =
      FitWeibull3ByRanks(PlotPoints(twins.rows, RankMethod::kBenard), FitMethod::kRry);
  const Result<Weibull3Line> direct_line =
      FitWeibull3ByRanks(PlotPoints(twins.grouped, RankMethod::kBenard), FitMethod::kRry);
  ASSERT_TRUE(screened_line && direct_line) << screened_line.reason() << direct_line.reason();
  EXPECT_NEAR(screened_line->weibull3.gamma, direct_line->weibull3.gamma, 1e-9 * d.eta);
  EXPECT_NEAR(screened_line->rho, direct_line->rho, 1e-12);
}

// A law of the smallest extreme value, mode 100 and scale 10: the profile
// rises as gamma falls, and the refusal, with the point it reached, is the
// full search's.
TEST(Weibull3Screened, RefusesAsItsGroupedTwinDoes) {
  const Twins twins = TwinsOf(Draw(
      4096, [](double u) { return std::max(1.0, 100 + 10 * std::log(-std::log(u))); }, 3));
  const Result<Weibull3Mle> screened = FitWeibull3Mle(twins.rows);
  const Result<Weibull3Mle> direct = FitWeibull3Mle(twins.grouped);
  ASSERT_FALSE(direct);
  ASSERT_FALSE(screened);
  EXPECT_EQ(direct.reason().rfind(kWeibull3RisesFarBelow, 0), 0u) << direct.reason();
  EXPECT_EQ(screened.reason(), direct.reason());
}

// rho of the points on the Weibull paper of t - gamma.
double RhoAt(const PlotPointList& points, double gamma) {
  std::vector<PlotPoint> shifted(points.begin(), points.end());
  for (PlotPoint& point : shifted) point.t -= gamma;
  const Result<RankRegressionFit> line = FitWeibullByRanks(shifted, FitMethod::kRry);
  EXPECT_TRUE(line) << line.reason();
  return line ? line->rho : 0;
}

// A plot of more distinct times than kScreenedFrom is previewed on every
// k-th point: its gamma still gives the largest rho, above that of every
// gamma of a scan below the first time and of gamma's near neighbours.
TEST(Weibull3Screened, LargePlotGammaMaximisesTheCorrelation) {
  const PlotPointList points = PlotPoints(DrawWeibull3(100000, 7), RankMethod::kBenard);
  ASSERT_GE(points.size(), kScreenedFrom);
  const Result<Weibull3Line> line = FitWeibull3ByRanks(points, FitMethod::kRry);
  ASSERT_TRUE(line) << line.reason();
  const double gamma = line->weibull3.gamma, first = points[0].t;
  EXPECT_NEAR(gamma, 30, 1);
  EXPECT_NEAR(RhoAt(points, gamma), line->rho, 1e-14);
  for (double below = 1e-3; below < 1e5; below *= 1.5) {
    EXPECT_LE(RhoAt(points, first - below), line->rho) << below;
  }
  for (const double step : {-1e-3, 1e-3}) EXPECT_LT(RhoAt(points, gamma + step), line->rho);
}

}  // namespace
}  // namespace fiab::analysis
