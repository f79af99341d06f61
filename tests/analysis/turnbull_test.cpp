#include "analysis/turnbull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/product_limit.h"
#include "analysis/refusals.h"
#include "analysis/time_order.h"
#include "analysis_samples.h"

namespace fiab::analysis {
namespace {

Sample WithIntervals(Sample sample, const std::vector<IntervalUnits>& intervals) {
  for (const IntervalUnits& units : intervals) sample.intervals.push_back(units);
  return sample;
}

std::vector<std::pair<double, double>> EndsOf(const TurnbullEstimate& estimate) {
  std::vector<std::pair<double, double>> ends;
  for (const TurnbullInterval& interval : estimate.intervals) {
    ends.push_back({interval.start, interval.end});
  }
  return ends;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(Turnbull, FindsTheInnermostIntervalsAndTheirSymmetricMasses) {
  // (0,3], (2,5], (4,7] and one unit working at 5: innermost (2,3], (4,5],
  // (5,7]; lnL = ln p1 + ln(p1 + p2) + ln(p2 + p3) + ln p3 is largest at
  // p = (1/2, 0, 1/2).
  const Sample sample =
      WithIntervals(testing::WithSuspensions({}, {5}), {{0, 3, 1}, {2, 5, 1}, {4, 7, 1}});
  const Result<TurnbullEstimate> estimate = EstimateTurnbull(sample);
  ASSERT_TRUE(estimate) << estimate.reason();
  EXPECT_EQ(EndsOf(*estimate), (std::vector<std::pair<double, double>>{{2, 3}, {4, 5}, {5, 7}}));
  EXPECT_NEAR(estimate->intervals[0].mass, 0.5, 1e-5);
  EXPECT_NEAR(estimate->intervals[1].mass, 0, 1e-5);
  EXPECT_NEAR(estimate->intervals[2].mass, 0.5, 1e-5);
  EXPECT_NEAR(estimate->loglik, 4 * std::log(0.5), 1e-10);
  EXPECT_EQ(estimate->intervals[2].F, 1);
}

// lnL of masses on the three innermost intervals (2,3], (4,5], [6,6] of the
// sample below, each observation's share written out by hand.
double HandLogLik(double p1, double p2, double p3) {
  return 2 * std::log(p1) + std::log(p1 + p2) + 3 * std::log(p2 + p3) + std::log(p3) + std::log(p3);
}

TEST(Turnbull, ReachesTheMaximumABruteForceSearchFinds) {
  // Two units in (0,3], one in (2,5], three in (4,7], one working at 5 and
  // one failed at exactly 6.
  Sample sample = WithIntervals(testing::WithSuspensions(testing::Failures({6}), {5}),
                                {{0, 3, 2}, {2, 5, 1}, {4, 7, 3}});
  const Result<TurnbullEstimate> estimate = EstimateTurnbull(sample);
  ASSERT_TRUE(estimate) << estimate.reason();
  ASSERT_EQ(EndsOf(*estimate), (std::vector<std::pair<double, double>>{{2, 3}, {4, 5}, {6, 6}}));
  // Every mass on a grid of the simplex, 1/2000 apart, then a finer one
  // around the best.
  double best = -kInfinity, best_p1 = 0, best_p2 = 0;
  const auto search = [&](double from1, double from2, double span, double step) {
    for (double p1 = from1; p1 <= from1 + span; p1 += step) {
      for (double p2 = from2; p2 <= from2 + span; p2 += step) {
        const double p3 = 1 - p1 - p2;
        if (p1 <= 0 || p2 < 0 || p3 <= 0) continue;
        const double loglik = HandLogLik(p1, p2, p3);
        if (loglik > best) best = loglik, best_p1 = p1, best_p2 = p2;
      }
    }
  };
  search(0, 0, 1, 1.0 / 2000);
  search(best_p1 - 1e-3, std::max(0.0, best_p2 - 1e-3), 2e-3, 1e-6);
  const std::vector<TurnbullInterval>& masses = estimate->intervals;
  EXPECT_NEAR(estimate->loglik, HandLogLik(masses[0].mass, masses[1].mass, masses[2].mass), 1e-12);
  EXPECT_GE(estimate->loglik, best - 1e-10);
  EXPECT_NEAR(masses[0].mass, best_p1, 2e-6);
  EXPECT_NEAR(masses[1].mass, best_p2, 2e-6);
  EXPECT_NEAR(masses[0].F, masses[0].mass, 1e-15);
  EXPECT_NEAR(masses[1].F, masses[0].mass + masses[1].mass, 1e-15);
}

TEST(Turnbull, OfExactFailuresAndSuspensionsIsKaplanMeier) {
  const Sample sample =
      testing::WithSuspensions(testing::Failures({6, 6, 6, 7, 10, 13, 16, 22, 23}),
                               {6, 9, 10, 11, 17, 19, 20, 25, 32, 32, 34, 35});
  const Result<TurnbullEstimate> turnbull = EstimateTurnbull(sample);
  ASSERT_TRUE(turnbull) << turnbull.reason();
  const ProductLimitEstimate km = EstimateProductLimit(InTimeOrder(sample.timed), 0.9);
  // The failure times, then the mass left beyond the last suspension.
  ASSERT_EQ(turnbull->intervals.size(), km.kaplan_meier.size() + 1);
  for (std::size_t i = 0; i < km.kaplan_meier.size(); ++i) {
    EXPECT_EQ(turnbull->intervals[i].start, km.kaplan_meier[i].t);
    EXPECT_EQ(turnbull->intervals[i].end, km.kaplan_meier[i].t);
    EXPECT_NEAR(turnbull->intervals[i].F, 1 - km.kaplan_meier[i].R, 1e-8);
  }
  EXPECT_EQ(turnbull->intervals.back().start, 35);
  EXPECT_EQ(turnbull->intervals.back().end, kInfinity);
}

TEST(Turnbull, AnIntervalEndingWhereAnotherStartsDoesNotHoldIt) {
  // (0,10] and (10,20]: two innermost intervals, half each; a failure at
  // exactly 10 belongs to the first.
  const Sample sample = WithIntervals(testing::Failures({10}), {{0, 10, 1}, {10, 20, 2}});
  const Result<TurnbullEstimate> estimate = EstimateTurnbull(sample);
  ASSERT_TRUE(estimate) << estimate.reason();
  ASSERT_EQ(EndsOf(*estimate), (std::vector<std::pair<double, double>>{{10, 10}, {10, 20}}));
  EXPECT_NEAR(estimate->intervals[0].mass, 2.0 / 4, 1e-7);
  EXPECT_NEAR(estimate->intervals[1].mass, 2.0 / 4, 1e-7);
}

TEST(Turnbull, RefusesDataWithoutAFailure) {
  const Result<TurnbullEstimate> estimate = EstimateTurnbull(testing::WithSuspensions({}, {3, 4}));
  ASSERT_FALSE(estimate);
  EXPECT_EQ(estimate.reason(), kAllSuspended);
}

}  // namespace
}  // namespace fiab::analysis
