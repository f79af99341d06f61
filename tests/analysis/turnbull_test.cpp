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

// The largest lnL(p1, p2, 1 - p1 - p2) on a grid of the simplex, 1/2000
// apart, then on a finer one around the best.
struct GridMaximum {
  double loglik = -std::numeric_limits<double>::infinity();
  double p1 = 0;
  double p2 = 0;
};

template <typename LogLik>
GridMaximum SearchTheSimplex(const LogLik& loglik_of) {
  GridMaximum best;
  const auto search = [&](double from1, double from2, double span, double step) {
    for (double p1 = from1; p1 <= from1 + span; p1 += step) {
      for (double p2 = from2; p2 <= from2 + span; p2 += step) {
        const double p3 = 1 - p1 - p2;
        if (p1 <= 0 || p2 < 0 || p3 <= 0) continue;
        const double loglik = loglik_of(p1, p2, p3);
        if (loglik > best.loglik) best = {loglik, p1, p2};
      }
    }
  };
  search(0, 0, 1, 1.0 / 2000);
  search(best.p1 - 1e-3, std::max(0.0, best.p2 - 1e-3), 2e-3, 1e-6);
  return best;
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
  const GridMaximum best = SearchTheSimplex(HandLogLik);
  const std::vector<TurnbullInterval>& masses = estimate->intervals;
  EXPECT_NEAR(estimate->loglik, HandLogLik(masses[0].mass, masses[1].mass, masses[2].mass), 1e-12);
  EXPECT_GE(estimate->loglik, best.loglik - 1e-10);
  EXPECT_NEAR(masses[0].mass, best.p1, 2e-6);
  EXPECT_NEAR(masses[1].mass, best.p2, 2e-6);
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

// The sample of ReachesTheMaximumABruteForceSearchFinds with delayed
// units: one of (4,7] entered at 4, the failure at 6 at 4.5. The innermost
// intervals stay; (4,5] begins before 4.5, so it counts as before that
// entry: lnL loses ln(p2 + p3) and ln p3.
double DelayedHandLogLik(double p1, double p2, double p3) {
  return HandLogLik(p1, p2, p3) - std::log(p2 + p3) - std::log(p3);
}

TEST(Turnbull, WithDelayedUnitsReachesTheMaximumOfTheTruncatedLikelihood) {
  Sample sample = WithIntervals(testing::WithSuspensions(testing::Failures({6}), {5}),
                                {{0, 3, 2}, {2, 5, 1}, {4, 7, 3}});
  sample.entries.push_back({4, 1});
  sample.entries.push_back({4.5, 1});
  const Result<TurnbullEstimate> estimate = EstimateTurnbull(sample);
  ASSERT_TRUE(estimate) << estimate.reason();
  ASSERT_EQ(EndsOf(*estimate), (std::vector<std::pair<double, double>>{{2, 3}, {4, 5}, {6, 6}}));
  const GridMaximum best = SearchTheSimplex(DelayedHandLogLik);
  const std::vector<TurnbullInterval>& masses = estimate->intervals;
  EXPECT_NEAR(estimate->loglik, DelayedHandLogLik(masses[0].mass, masses[1].mass, masses[2].mass),
              1e-12);
  EXPECT_GE(estimate->loglik, best.loglik - 1e-10);
  EXPECT_NEAR(masses[0].mass, best.p1, 2e-6);
  EXPECT_NEAR(masses[1].mass, best.p2, 2e-6);
  // The entries move the estimate: the masses are not those without them.
  const Result<TurnbullEstimate> plain = EstimateTurnbull(WithIntervals(
      testing::WithSuspensions(testing::Failures({6}), {5}), {{0, 3, 2}, {2, 5, 1}, {4, 7, 3}}));
  ASSERT_TRUE(plain);
  EXPECT_GT(std::fabs(plain->intervals[0].mass - masses[0].mass), 1e-3);
}

// Failures and suspensions with delayed entry: the NPMLE of the truncated
// likelihood is the product limit with risk sets counted from entry.
TEST(Turnbull, OfDelayedExactFailuresAndSuspensionsIsKaplanMeierFromEntry) {
  Sample sample = testing::WithSuspensions(
      testing::Failures({120, 180, 250, 400, 610, 700, 90, 300}), {320, 500, 520});
  for (const double entry : {50.0, 150.0, 100.0, 400.0, 200.0, 60.0, 460.0}) {
    sample.entries.push_back({entry, 1});
  }
  const Result<TurnbullEstimate> turnbull = EstimateTurnbull(sample);
  ASSERT_TRUE(turnbull) << turnbull.reason();
  const ProductLimitEstimate km =
      EstimateProductLimit(InTimeOrder(sample.timed), 0.9, EntriesInOrder(sample.entries));
  ASSERT_EQ(turnbull->intervals.size(), km.kaplan_meier.size());
  for (std::size_t i = 0; i < km.kaplan_meier.size(); ++i) {
    SCOPED_TRACE(km.kaplan_meier[i].t);
    EXPECT_EQ(turnbull->intervals[i].end, km.kaplan_meier[i].t);
    EXPECT_NEAR(turnbull->intervals[i].F, 1 - km.kaplan_meier[i].R, 1e-8);
  }
  EXPECT_FALSE(turnbull->emptied_at);
}

// An entry before every innermost interval says nothing (the unit surely
// survived to it): the estimate is the one without it, to the bit.
TEST(Turnbull, EntriesBeforeEveryIntervalChangeNothing) {
  const Sample plain = WithIntervals(testing::WithSuspensions(testing::Failures({6, 9}), {5}),
                                     {{1, 3, 2}, {2, 5, 1}, {4, 7, 3}, {0, 8, 1, true}});
  Sample entered = plain;
  entered.entries.push_back({0.5, 2});
  entered.entries.push_back({2, 1});
  const Result<TurnbullEstimate> a = EstimateTurnbull(plain);
  const Result<TurnbullEstimate> b = EstimateTurnbull(entered);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->loglik, b->loglik);
  EXPECT_EQ(a->iterations, b->iterations);
  ASSERT_EQ(a->intervals.size(), b->intervals.size());
  for (std::size_t i = 0; i < a->intervals.size(); ++i) {
    EXPECT_EQ(a->intervals[i].mass, b->intervals[i].mass);
    EXPECT_EQ(a->intervals[i].F, b->intervals[i].F);
  }
}

// lnL of the sample below with masses p1..p4 on [3,3], [10,10], [30,30],
// [50,50], written out by hand: the unit suspended at 5 holds all but p1;
// the one suspended at 40 and the one failed at 50 hold p4; the three
// delayed units (entered at 20, 20, 25) each lose ln(p3 + p4).
double GapHandLogLik(double p1, double p2, double p3, double p4) {
  return std::log(p1) + std::log(p2 + p3 + p4) + std::log(p2) + std::log(p3) + 2 * std::log(p4) -
         3 * std::log(p3 + p4);
}

// Failures at 3 and 10 and a unit suspended at 5, watched from the start;
// then units that all entered at 20 or 25, after the risk set emptied at
// 10. The likelihood is largest as the mass after 10 vanishes: F = 1 at 10,
// as Kaplan-Meier has it, and lnL is the two parts' own largest, ln(1/3) +
// 2 ln(2/3) each (p1 = 1/3, p2 = 2/3; then 1/3 and 2/3 of the later units).
TEST(Turnbull, AGapNoUnitWasWatchedAcrossEndsTheEstimate) {
  Sample sample = testing::WithSuspensions(testing::Failures({3, 10, 30, 50}), {5, 40});
  for (const double entry : {20.0, 20.0, 25.0}) sample.entries.push_back({entry, 1});
  const Result<TurnbullEstimate> estimate = EstimateTurnbull(sample);
  ASSERT_TRUE(estimate) << estimate.reason();
  ASSERT_EQ(estimate->intervals.size(), 4u);
  const double part = std::log(1.0 / 3) + 2 * std::log(2.0 / 3);
  EXPECT_NEAR(estimate->loglik, 2 * part, 1e-10);
  EXPECT_NEAR(estimate->intervals[0].F, 1.0 / 3, 1e-8);
  EXPECT_EQ(estimate->intervals[1].F, 1);
  EXPECT_EQ(estimate->intervals[2].mass, 0);
  EXPECT_EQ(estimate->intervals[3].mass, 0);
  ASSERT_TRUE(estimate->emptied_at);
  EXPECT_EQ(*estimate->emptied_at, 10);
  // No masses on a grid 1/60 apart do better: the limit is the supremum.
  double grid_best = -kInfinity;
  constexpr int kSteps = 60;
  for (int a = 1; a < kSteps; ++a) {
    for (int b = 1; a + b < kSteps; ++b) {
      for (int c = 1; a + b + c < kSteps; ++c) {
        const double p1 = a / double{kSteps}, p2 = b / double{kSteps}, p3 = c / double{kSteps};
        grid_best = std::max(grid_best, GapHandLogLik(p1, p2, p3, 1 - p1 - p2 - p3));
      }
    }
  }
  EXPECT_LE(grid_best, estimate->loglik + 1e-12);
  EXPECT_GT(grid_best, estimate->loglik - 0.2);
  const ProductLimitEstimate km =
      EstimateProductLimit(InTimeOrder(sample.timed), 0.9, EntriesInOrder(sample.entries));
  ASSERT_TRUE(km.emptied_at);
  EXPECT_EQ(*km.emptied_at, 10);
}

// The same with intervals: a failure at 10 and a unit failed in (0, 50],
// then one that entered at 20 and failed in (20, 40]. The interval across
// the gap holds only its part before it: F = 1 at 10, lnL = 0.
TEST(Turnbull, AnIntervalAcrossTheGapHoldsItsPartBeforeIt) {
  Sample sample = WithIntervals(testing::Failures({10}), {{0, 50, 1}, {20, 40, 1}});
  sample.entries.push_back({20, 1});
  const Result<TurnbullEstimate> estimate = EstimateTurnbull(sample);
  ASSERT_TRUE(estimate) << estimate.reason();
  ASSERT_EQ(EndsOf(*estimate), (std::vector<std::pair<double, double>>{{10, 10}, {20, 40}}));
  EXPECT_EQ(estimate->intervals[0].F, 1);
  EXPECT_EQ(estimate->intervals[1].mass, 0);
  EXPECT_NEAR(estimate->loglik, 0, 1e-12);
  ASSERT_TRUE(estimate->emptied_at);
  EXPECT_EQ(*estimate->emptied_at, 10);
}

TEST(Turnbull, RefusesDataWithoutAFailure) {
  const Result<TurnbullEstimate> estimate = EstimateTurnbull(testing::WithSuspensions({}, {3, 4}));
  ASSERT_FALSE(estimate);
  EXPECT_EQ(estimate.reason(), kAllSuspended);
}

}  // namespace
}  // namespace fiab::analysis
