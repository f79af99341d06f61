#include "analysis/plot_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/rank_regression.h"
#include "analysis_samples.h"

namespace fiab::analysis {
namespace {

using testing::Failures;
using testing::WithSuspensions;

// Hand-computed ranks are short decimal fractions: a few ulps of rounding.
constexpr double kTolerance = 1e-14;

std::vector<double> TimesOf(const PlotPointList& points) {
  std::vector<double> times;
  for (const PlotPoint& point : points) times.push_back(point.t);
  return times;
}

// The order numbers j behind mean ranks F = j / (n + 1).
std::vector<double> MeanRankOrders(const Sample& sample, double units) {
  std::vector<double> orders;
  for (const PlotPoint& point : PlotPoints(sample, RankMethod::kMean)) {
    orders.push_back(point.F * (units + 1));
  }
  return orders;
}

void ExpectAllNear(const std::vector<double>& expected, const std::vector<double>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(expected[i], actual[i], kTolerance) << "at " << i;
  }
}

// Order numbers of a large sample against a recurrence taken unit by unit,
// each within `relative` of the recurrence's; the first that is not ends the
// comparison.
void ExpectOrdersWithin(const std::vector<double>& expected, const std::vector<double>& actual,
                        double relative) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_NEAR(expected[i], actual[i], relative * expected[i]) << "at " << i;
  }
}

// Each row: a sample of n units and Johnson's adjusted order numbers of its
// failures, worked by hand with increments (n + 1 - previous) / (1 + units
// at or after the failure).
struct OrderCase {
  const char* what;
  Sample sample;
  double units;
  std::vector<double> orders;
};

TEST(PlotPoints, AdjustedOrderNumbers) {
  const OrderCase rows[] = {
      {"complete", Failures({30, 10, 20}), 3, {1, 2, 3}},
      // 1; + 5/4; + 3.75/2.
      {"suspensions between",
       WithSuspensions(Failures({10, 30, 50}), {20, 40}),
       5,
       {1, 2.25, 4.125}},
      // N counts the units still running: 1/11 and 2/11, not 1/3 and 2/3.
      {"suspended at the end",
       WithSuspensions(Failures({10, 20}), {30, 30, 30, 30, 30, 30, 30, 30}),
       10,
       {1, 2}},
      // The failure at 10 comes before the suspension at 10: 1, then + 3/2.
      // (Suspension first would give 4/3 and 8/3.)
      {"failure before suspension at equal times",
       WithSuspensions(Failures({20, 10}), {10}),
       3,
       {1, 2.5}},
      // Tied failures get consecutive ranks, one point each.
      {"tied failures",
       Sample{{{10, Observation::kFailure, 3}, {5, Observation::kFailure, 1}}, {}},
       4,
       {1, 2, 3, 4}},
      // Interval failures stand at their ends: two at 10 and one at 20, the
      // last before the three suspended at 20.
      {"intervals",
       Sample{{{20, Observation::kSuspension, 3}}, {{0, 10, 2}, {10, 20, 1}}},
       6,
       {1, 2, 3}},
  };
  for (const OrderCase& row : rows) {
    SCOPED_TRACE(row.what);
    ExpectAllNear(row.orders, MeanRankOrders(row.sample, row.units));
  }
}

// A large sample is ranked block by block: its order numbers must follow
// Johnson's recurrence taken one unit after another, over many blocks of
// failures in groups, suspensions among them. The two ways round apart by
// up to about 5e-12 of a value over 400000 units; 1e-10 leaves room.
TEST(PlotPoints, LargeSamplesFollowTheRecurrenceUnitByUnit) {
  Sample sample;
  for (int i = 0; i < 200000; ++i) {
    const auto observation = i % 7 == 3 ? Observation::kSuspension : Observation::kFailure;
    sample.timed.push_back({1.0 + i, observation, static_cast<std::uint32_t>(1 + i % 3)});
  }
  double units = 0;
  for (const TimedUnits& group : sample.timed) units += group.count;
  std::vector<double> expected;
  double order = 0, before = 0;
  for (const TimedUnits& group : sample.timed) {
    for (std::uint32_t k = 0; k < group.count; ++k) {
      if (group.observation == Observation::kFailure) {
        order += (units + 1 - order) / (units + 1 - before);
        expected.push_back(order);
      }
      ++before;
    }
  }
  ExpectOrdersWithin(expected, MeanRankOrders(sample, units), 1e-10);
}

// Each row: the units of one tie among a few other units, the points it
// gets. Up to 16 a point per unit; beyond, 16 points whose counts add up to
// the tie: 4e8 units once took 6.4 GB of points.
struct TieCase {
  std::uint32_t tie;
  std::size_t points;
};

TEST(PlotPoints, ALargeTieIsSixteenPointsThatCarryItsUnits) {
  const TieCase rows[] = {{1, 1}, {16, 16}, {17, 16}, {1000, 16}, {400000000, 16}};
  for (const TieCase& row : rows) {
    SCOPED_TRACE(row.tie);
    const Sample sample{{{100, Observation::kFailure, row.tie},
                         {50, Observation::kSuspension, 2},
                         {200, Observation::kFailure, 3},
                         {300, Observation::kSuspension, 5}},
                        {}};
    for (const RankMethod ranks : {RankMethod::kMean, RankMethod::kBenard, RankMethod::kMedian}) {
      const PlotPointList points = PlotPoints(sample, ranks);
      ASSERT_EQ(points.size(), row.points + 3);
      std::uint64_t units = 0;
      for (std::size_t i = 0; i < row.points; ++i) {
        EXPECT_EQ(points[i].t, 100);
        EXPECT_GE(points[i].count, 1u);
        if (i > 0) {
          EXPECT_GT(points[i].F, points[i - 1].F);
        }
        units += points[i].count;
      }
      EXPECT_EQ(units, row.tie);
      // After the tie one point per unit again, and the rank of each unit
      // is the same as with one point per unit.
      for (std::size_t i = row.points; i < points.size(); ++i) EXPECT_EQ(points[i].count, 1u);
    }
    // Mean ranks: the tie's first and last units are points, j = 1 and j =
    // tie (the suspensions at 50 come first: j grows by (n+1)/(n-1) each).
    const double n = row.tie + 10.0;
    const double step = (n + 1) / (n - 1);
    const PlotPointList mean = PlotPoints(sample, RankMethod::kMean);
    EXPECT_NEAR(mean.front().F, step / (n + 1), 1e-12);
    EXPECT_NEAR(mean[row.points - 1].F, row.tie * step / (n + 1), 1e-9);
  }
}

// A large tie's runs weigh as their units: a line through its 16 points
// comes close to the line through one point per unit (the same ties given
// as rows of one unit each, which are not merged). Each run stands at the
// mean order number of its units, a midpoint rule for the sums on the
// paper: on two ties of 400 and 300 units beta differs by 1 %, eta by
// 0.06 % and rho by 0.016; the bounds leave twice that.
TEST(PlotPoints, ALargeTieWeighsOnThePaperAsItsUnits) {
  Sample grouped{{{5, Observation::kFailure, 400},
                  {9, Observation::kFailure, 300},
                  {12, Observation::kSuspension, 100}},
                 {}};
  Sample unit_by_unit;
  for (const TimedUnits& group : grouped.timed) {
    for (std::uint32_t k = 0; k < group.count; ++k) {
      unit_by_unit.timed.push_back({group.time, group.observation, 1});
    }
  }
  const PlotPointList few = PlotPoints(grouped, RankMethod::kBenard);
  const PlotPointList many = PlotPoints(unit_by_unit, RankMethod::kBenard);
  ASSERT_EQ(few.size(), 32u);
  ASSERT_EQ(many.size(), 700u);
  EXPECT_NEAR(few.back().F, many.back().F, 1e-12);
  const auto few_fit = FitWeibullByRanks(few, FitMethod::kRry);
  const auto many_fit = FitWeibullByRanks(many, FitMethod::kRry);
  ASSERT_TRUE(few_fit && many_fit);
  EXPECT_NEAR(few_fit->weibull.beta, many_fit->weibull.beta, 0.02 * many_fit->weibull.beta);
  EXPECT_NEAR(few_fit->weibull.eta, many_fit->weibull.eta, 0.002 * many_fit->weibull.eta);
  EXPECT_NEAR(few_fit->rho, many_fit->rho, 0.03);
}

TEST(PlotPoints, PointsAreInTimeOrderWhateverTheInputOrder) {
  const Sample forward = WithSuspensions(Failures({10, 30, 50, 70}), {20, 60, 80});
  const Sample backward = WithSuspensions(Failures({70, 50, 30, 10}), {80, 60, 20});
  for (RankMethod ranks : {RankMethod::kMean, RankMethod::kBenard, RankMethod::kMedian,
                           RankMethod::kKaplanMeier, RankMethod::kNelsonAalen}) {
    const PlotPointList a = PlotPoints(forward, ranks);
    const PlotPointList b = PlotPoints(backward, ranks);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].t, b[i].t);
      EXPECT_EQ(a[i].F, b[i].F);
      if (i > 0) {
        EXPECT_GT(a[i].F, a[i - 1].F);
      }
    }
    EXPECT_EQ(TimesOf(a), (std::vector<double>{10, 30, 50, 70}));
  }
}

TEST(PlotPoints, BenardRanks) {
  // j = 1, 2.25, 4.125 of five units: (j - 0.3) / 5.4.
  const PlotPointList points =
      PlotPoints(WithSuspensions(Failures({10, 30, 50}), {20, 40}), RankMethod::kBenard);
  ExpectAllNear({0.7 / 5.4, 1.95 / 5.4, 3.825 / 5.4}, {points[0].F, points[1].F, points[2].F});
}

// Median ranks are the medians of Beta(j, n - j + 1): the first and the last
// have closed forms, 1 - 0.5^(1/n) and 0.5^(1/n); every one, fractional j
// too, must put the incomplete beta function at one half (a second method),
// and Benard's approximation must stay within 1 % of it.
TEST(PlotPoints, MedianRanksAreBetaMedians) {
  const PlotPointList complete = PlotPoints(Failures({1, 2, 3, 4, 5, 6, 7}), RankMethod::kMedian);
  EXPECT_NEAR(1 - std::pow(0.5, 1.0 / 7), complete.front().F, kTolerance);
  EXPECT_NEAR(std::pow(0.5, 1.0 / 7), complete.back().F, kTolerance);

  const Sample censored = WithSuspensions(Failures({10, 30, 50}), {20, 40});
  const PlotPointList median = PlotPoints(censored, RankMethod::kMedian);
  const PlotPointList benard = PlotPoints(censored, RankMethod::kBenard);
  const double orders[] = {1, 2.25, 4.125};
  ASSERT_EQ(3u, median.size());
  for (std::size_t i = 0; i < 3; ++i) {
    // The quantile is found to near full precision; the incomplete beta's
    // slope there is below 3, so 1e-13 holds.
    EXPECT_NEAR(0.5, boost::math::ibeta(orders[i], 5 - orders[i] + 1, median[i].F), 1e-13);
    EXPECT_NEAR(median[i].F, benard[i].F, 0.01 * median[i].F);
  }
}

// Each row: a sample, the method, the expected points.
struct ProductLimitCase {
  const char* what;
  Sample sample;
  RankMethod ranks;
  PlotPointList points;
};

TEST(PlotPoints, KaplanMeierAndNelsonAalen) {
  const Sample censored = WithSuspensions(Failures({10, 30, 40}), {20});
  const ProductLimitCase rows[] = {
      // S = 3/4, then 3/4 * 1/2; the last failure leaves no unit: F = 1 is
      // left out.
      {"km drops F = 1", censored, RankMethod::kKaplanMeier, {{10, 0.25}, {30, 0.625}}},
      // H = 1/4, 3/4, 7/4: every point stays below 1.
      {"na",
       censored,
       RankMethod::kNelsonAalen,
       {{10, -std::expm1(-0.25)}, {30, -std::expm1(-0.75)}, {40, -std::expm1(-1.75)}}},
      // The suspension at 10 is still at risk there: S = 3/4 (not 2/3), then 3/8.
      {"km suspension at a failure time",
       WithSuspensions(Failures({10, 20, 30}), {10}),
       RankMethod::kKaplanMeier,
       {{10, 0.25}, {20, 0.625}}},
      // Two failures at one time are one point, d = 2 of 5.
      {"km tied failures",
       WithSuspensions(Failures({10, 10, 20}), {25, 25}),
       RankMethod::kKaplanMeier,
       {{10, 0.4}, {20, 1 - 0.6 * 2.0 / 3.0}}},
  };
  for (const ProductLimitCase& row : rows) {
    SCOPED_TRACE(row.what);
    const PlotPointList points = PlotPoints(row.sample, row.ranks);
    ASSERT_EQ(row.points.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(row.points[i].t, points[i].t);
      EXPECT_NEAR(row.points[i].F, points[i].F, kTolerance);
    }
  }
}

// 1 - exp(-H) never exceeds the product-limit F, since exp(-x) >= 1 - x.
TEST(PlotPoints, NelsonAalenNeverAboveKaplanMeier) {
  const Sample sample = WithSuspensions(Failures({3, 8, 8, 15, 21, 40, 41}), {5, 8, 30, 45});
  const PlotPointList km = PlotPoints(sample, RankMethod::kKaplanMeier);
  const PlotPointList na = PlotPoints(sample, RankMethod::kNelsonAalen);
  ASSERT_EQ(km.size(), na.size());
  for (std::size_t i = 0; i < km.size(); ++i) EXPECT_LE(na[i].F, km[i].F);
}

// A unit of a test sample with delayed entry: watched from `entry` on (0:
// from the start).
struct WatchedUnit {
  double time;
  Observation observation;
  double entry = 0;
};

Sample DelayedSample(const std::vector<WatchedUnit>& units) {
  Sample sample;
  for (const WatchedUnit& unit : units) {
    sample.timed.push_back({unit.time, unit.observation, 1});
    if (unit.entry > 0) sample.entries.push_back({unit.entry, 1});
  }
  return sample;
}

constexpr Observation kF = Observation::kFailure;
constexpr Observation kS = Observation::kSuspension;

// Kaplan-Meier's and Nelson-Aalen's F written out unit by unit: at each
// distinct failure time t the units at risk are those entered before t whose
// time is t or later; a point with F = 1 is left out.
PlotPointList BruteForceProductLimit(const std::vector<WatchedUnit>& units, RankMethod ranks) {
  std::vector<double> failure_times;
  for (const WatchedUnit& unit : units) {
    if (unit.observation == kF) failure_times.push_back(unit.time);
  }
  std::sort(failure_times.begin(), failure_times.end());
  failure_times.erase(std::unique(failure_times.begin(), failure_times.end()), failure_times.end());
  PlotPointList points;
  double R = 1, H = 0;
  for (const double t : failure_times) {
    double at_risk = 0, failed = 0;
    for (const WatchedUnit& unit : units) {
      if (unit.entry < t && unit.time >= t) ++at_risk;
      if (unit.time == t && unit.observation == kF) ++failed;
    }
    R *= 1 - failed / at_risk;
    H += failed / at_risk;
    const double F = ranks == RankMethod::kKaplanMeier ? 1 - R : 1 - std::exp(-H);
    if (F < 1) points.push_back({t, F});
  }
  return points;
}

// Each row: units with delayed entries. The delayed.csv of the README; ties
// with late units among them; a risk set that empties at 10 and fills again
// from entries at 20 (F = 1 from there, so no point after); every unit
// delayed.
TEST(PlotPoints, ProductLimitPointsCountADelayedUnitFromItsEntry) {
  const std::vector<std::vector<WatchedUnit>> rows{
      {{120, kF, 50},
       {180, kF},
       {250, kF, 150},
       {320, kS, 200},
       {400, kF, 100},
       {610, kF, 400},
       {700, kF}},
      {{10, kF},
       {10, kF, 5},
       {10, kS},
       {20, kF, 12},
       {20, kF},
       {25, kS, 15},
       {30, kF, 22},
       {40, kF},
       {40, kS, 35},
       {45, kS, 41}},
      {{10, kF}, {30, kF, 20}, {40, kS, 20}, {50, kF, 45}},
      {{10, kF, 5}, {30, kF, 20}, {40, kS, 2}},
  };
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (const RankMethod ranks : {RankMethod::kKaplanMeier, RankMethod::kNelsonAalen}) {
      SCOPED_TRACE(::testing::Message() << "row " << row << ", ranks " << static_cast<int>(ranks));
      const PlotPointList expected = BruteForceProductLimit(rows[row], ranks);
      const PlotPointList points = PlotPoints(DelayedSample(rows[row]), ranks);
      ASSERT_EQ(expected.size(), points.size());
      for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(expected[i].t, points[i].t);
        EXPECT_NEAR(expected[i].F, points[i].F, kTolerance);
      }
    }
  }
}

// Johnson's order numbers with delayed units, worked by hand: each failure
// adds (n + 1 - previous) / (1 + units at risk), the units at risk counted
// from their entry as Kaplan-Meier counts them.
TEST(PlotPoints, AdjustedOrderNumbersCountTheUnitsAtRiskFromTheirEntry) {
  const OrderCase rows[] = {
      // At 10 three units have entered: + 5/4; R = 3.75. At 30 the late one
      // is in: two at risk, + 3.75/3; R = 2.5. At 40: + 2.5/2.
      {"a late unit",
       DelayedSample({{10, kF}, {20, kS}, {30, kF}, {40, kF, 25}}),
       4,
       {1.25, 2.5, 3.75}},
      // Two of four entered at 10: + 6/5 twice, R = 3.6; at 20 the late one
      // is in, four at risk: + 0.9, R = 2.7; at 40: + 2.7/2.
      {"a tie before a late unit",
       DelayedSample({{10, kF}, {10, kF}, {20, kF, 15}, {30, kS}, {40, kF}}),
       5,
       {1.2, 2.4, 3.3, 4.65}},
  };
  for (const OrderCase& row : rows) {
    SCOPED_TRACE(row.what);
    ExpectAllNear(row.orders, MeanRankOrders(row.sample, row.units));
  }
}

// Entries before every unit's time leave every risk set as it is without
// them: every kind of point is the one of the same units watched from the
// start, to the bit, a large tie too.
TEST(PlotPoints, EntriesBeforeEveryTimeChangeNoPoint) {
  Sample plain = WithSuspensions(Failures({12, 20, 20, 31, 47, 47, 52}), {15, 20, 40, 60});
  plain.timed.push_back({35, Observation::kFailure, 40});
  Sample entered = plain;
  entered.entries.push_back({11.5, 3});
  entered.entries.push_back({2, 40});
  entered.entries.push_back({0.5, 1});
  for (const RankMethod ranks : {RankMethod::kMean, RankMethod::kBenard, RankMethod::kMedian,
                                 RankMethod::kKaplanMeier, RankMethod::kNelsonAalen}) {
    SCOPED_TRACE(static_cast<int>(ranks));
    const PlotPointList a = PlotPoints(plain, ranks);
    const PlotPointList b = PlotPoints(entered, ranks);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].t, b[i].t);
      EXPECT_EQ(a[i].F, b[i].F);
      EXPECT_EQ(a[i].count, b[i].count);
    }
  }
}

// A large delayed sample is ranked block by block as well: the order
// numbers follow the recurrence taken unit after unit, each unit joining the
// risk set after its entry (every fifth group entered 2.5 before its time,
// so entries fall among the groups of other blocks).
TEST(PlotPoints, LargeDelayedSamplesFollowTheRecurrenceUnitByUnit) {
  Sample sample;
  for (int i = 0; i < 200000; ++i) {
    const auto observation = i % 7 == 3 ? Observation::kSuspension : Observation::kFailure;
    const auto count = static_cast<std::uint32_t>(1 + i % 3);
    sample.timed.push_back({1.0 + i, observation, count});
    if (i % 5 == 0 && i > 2) sample.entries.push_back({1.0 + i - 2.5, count});
  }
  double units = 0;
  for (const TimedUnits& group : sample.timed) units += group.count;
  double delayed = 0;
  for (const EntryUnits& entry : sample.entries) delayed += entry.count;
  std::vector<double> expected;
  double order = 0, before = 0, entered = units - delayed;
  std::size_t next_entry = 0;
  for (const TimedUnits& group : sample.timed) {
    // Entries come in time order here.
    for (; next_entry < sample.entries.size() && sample.entries[next_entry].time < group.time;
         ++next_entry) {
      entered += sample.entries[next_entry].count;
    }
    for (std::uint32_t k = 0; k < group.count; ++k) {
      if (group.observation == Observation::kFailure) {
        order += (units + 1 - order) / (1 + entered - before);
        expected.push_back(order);
      }
      ++before;
    }
  }
  ExpectOrdersWithin(expected, MeanRankOrders(sample, units), 1e-10);
}

TEST(PlotPoints, NoFailuresNoPoints) {
  for (RankMethod ranks : {RankMethod::kMean, RankMethod::kKaplanMeier}) {
    EXPECT_TRUE(PlotPoints(WithSuspensions(Sample{}, {5, 6}), ranks).empty());
    EXPECT_TRUE(PlotPoints(Sample{}, ranks).empty());
  }
}

}  // namespace
}  // namespace fiab::analysis
