/*
 * Checks the time by which a lot's reliability falls to a requested R, for recorded failure times
 * and for grouped intervals. The first turns N(1 - R) into a rounded rank and looks up that
 * failure; the second leaves q = N(1 - R) unrounded and looks for the first running total above
 * it. Both answer with a kind and a time, and tell a point reached after the test from one that is
 * undefined.
 */
#include "nonparam/quantiles.h"

#include <gtest/gtest.h>

#include "nonparam_fixtures.h"

namespace fiab {
namespace {

using testing::FailureTimeLot;
using testing::GroupedLot;

struct QuantileCase {
  double requested_r;
  QuantileKind kind;
  // Not compared when the kind is kUndefined, so the 0 in those cases is only a filler.
  long time;
};

void ExpectAnswer(const QuantileAnswer& answer, const QuantileCase& c) {
  EXPECT_EQ(answer.kind, c.kind) << "R=" << c.requested_r;
  if (c.kind != QuantileKind::kUndefined) {
    EXPECT_EQ(answer.time, c.time) << "R=" << c.requested_r;
  }
}

TEST(FailureTimeQuantile, CompleteLot) {
  const TestLot lot = FailureTimeLot(4, {10, 20, 30, 40});
  // The rank is N(1 - R), rounded with halves away from zero and capped at N. For R = 0.875 it is
  // 4 x 0.125 = 0.5, which becomes rank 1 and gives time 10.
  const QuantileCase cases[] = {
      {0.5, QuantileKind::kTime, 20},      // rank 2
      {0.1, QuantileKind::kTime, 40},      // 3.6 rounds to 4
      {0.8, QuantileKind::kTime, 10},      // 0.8 rounds to 1
      {-1.0, QuantileKind::kTime, 40},     // rank 8 capped at 4
      {0.875, QuantileKind::kTime, 10},    // 0.5 rounds to 1
      {0.9, QuantileKind::kUndefined, 0},  // 0.4 rounds to 0
      {1.0, QuantileKind::kUndefined, 0},  // rank 0
      {3.0, QuantileKind::kUndefined, 0},  // rank below 0
  };
  for (const QuantileCase& c : cases) ExpectAnswer(FailureTimeQuantile(c.requested_r, lot), c);
}

TEST(FailureTimeQuantile, IncompleteLotNeverReadsPastTheRecordedFailures) {
  TestLot lot = FailureTimeLot(10, {100, 200, 300, 400});
  // R = 0.5 asks for rank 5, exactly this slot. The answer must be the last recorded time, 400,
  // marked as after the test end, and not 999.
  lot.FailureTimes[5] = 999;  // left over from an older lot
  const QuantileCase cases[] = {
      {0.8, QuantileKind::kTime, 200},           // rank 2
      {0.6, QuantileKind::kTime, 400},           // rank 4
      {0.5, QuantileKind::kAfterTestEnd, 400},   // rank 5: not reached in the test
      {-1.0, QuantileKind::kAfterTestEnd, 400},  // rank capped at 10
      {0.99, QuantileKind::kUndefined, 0},
  };
  for (const QuantileCase& c : cases) ExpectAnswer(FailureTimeQuantile(c.requested_r, lot), c);
}

TEST(FailureTimeQuantile, NoFailuresNoAnswer) {
  // Rank 2 is valid for N = 4, but with no recorded failure there is no last time to report, so
  // the kind is not kAfterTestEnd.
  EXPECT_EQ(FailureTimeQuantile(0.5, FailureTimeLot(4, {})).kind, QuantileKind::kUndefined);
  EXPECT_EQ(FailureTimeQuantile(0.5, FailureTimeLot(0, {})).kind, QuantileKind::kUndefined);
}

TEST(GroupedTimeQuantile, StartOfTheFirstIntervalPastTheThreshold) {
  const TestLot lot = GroupedLot(10, {{2, 100}, {3, 100}, {5, 200}});
  const IntervalLayout layout = LayOutIntervals(lot);
  // The totals are 2, 5 and 10. For q = 4 the first one above is 5, so the answer is the start of
  // interval 2, 100.
  const QuantileCase cases[] = {
      {0.6, QuantileKind::kTime, 100},     // q = 4
      {0.5, QuantileKind::kTime, 200},     // q = 5: the total 5 is not greater
      {1.0, QuantileKind::kTime, 0},       // q = 0
      {0.1, QuantileKind::kTime, 200},     // q = 9
      {2.0, QuantileKind::kTime, 0},       // q = -10
      {0.0, QuantileKind::kUndefined, 0},  // q = N: no total exceeds it
      {-1.0, QuantileKind::kUndefined, 0},
  };
  for (const QuantileCase& c : cases) {
    ExpectAnswer(GroupedTimeQuantile(c.requested_r, lot, layout), c);
  }
}

TEST(GroupedTimeQuantile, FirstIntervalWithoutFailures) {
  const TestLot lot = GroupedLot(4, {{0, 50}, {4, 50}});
  // q is 0 and the first total is 0 too. The comparison is strict, so the answer moves on to the
  // second interval.
  const QuantileAnswer answer = GroupedTimeQuantile(1.0, lot, LayOutIntervals(lot));
  EXPECT_EQ(answer.kind, QuantileKind::kTime);
  EXPECT_EQ(answer.time, 50);
}

TEST(GroupedTimeQuantile, SurvivorsPastTheLastInterval) {
  // 10 of 20 components failed by time 400.
  const TestLot lot = GroupedLot(20, {{2, 100}, {3, 100}, {5, 200}});
  const IntervalLayout layout = LayOutIntervals(lot);
  // R = 0.1 gives q = 18, above the last total 10 but below N = 20, so the time lies past the last
  // end, 400. R = 0 gives q = N, which is undefined even with survivors.
  const QuantileCase cases[] = {
      {0.6, QuantileKind::kTime, 200},  // q = 8
      {0.1, QuantileKind::kAfterTestEnd, 400},
      {0.0, QuantileKind::kUndefined, 0},
  };
  for (const QuantileCase& c : cases) {
    ExpectAnswer(GroupedTimeQuantile(c.requested_r, lot, layout), c);
  }
}

TEST(GroupedTimeQuantile, WidenedStarts) {
  const TestLot lot = GroupedLot(2, {{0, 30000}, {0, 30000}, {2, 30000}});
  const QuantileAnswer answer = GroupedTimeQuantile(0.5, lot, LayOutIntervals(lot));
  EXPECT_EQ(answer.kind, QuantileKind::kTime);
  EXPECT_EQ(answer.time, 60000);
}

TEST(GroupedTimeQuantile, RunningTotalWrapsAtSixteenBits) {
  // -20000 - 20000 is 25536 in 16 bits, past q = 5: the start of interval 2.
  const TestLot lot = GroupedLot(10, {{-20000, 10}, {-20000, 20}, {100, 30}});
  // A wider total would run -20000, -40000, -39900 and never pass q, so this case fails if the
  // total is widened.
  const QuantileCase c = {0.5, QuantileKind::kTime, 10};
  ExpectAnswer(GroupedTimeQuantile(c.requested_r, lot, LayOutIntervals(lot)), c);
}

TEST(GroupedTimeQuantile, NoIntervalsNoAnswer) {
  const TestLot lot = GroupedLot(10, {});
  // q = 5 is below N, but without intervals there is no last end to name as a bound.
  EXPECT_EQ(GroupedTimeQuantile(0.5, lot, LayOutIntervals(lot)).kind, QuantileKind::kUndefined);
}

}  // namespace
}  // namespace fiab
