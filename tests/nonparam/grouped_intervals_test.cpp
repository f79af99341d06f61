/*
 * Checks how a grouped lot becomes interval starts, ends, midpoints and running failure totals,
 * and how the mean, dispersion and standard deviation are drawn from them. The statistics take the
 * lot and its layout together, and the two spread functions also take the mean, so the order is
 * layout, mean, spread. Layout arrays are read from index 1, hence the slot shift against the
 * expected arrays.
 */
#include "nonparam/grouped_intervals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "nonparam_fixtures.h"

namespace fiab {
namespace {

using testing::GroupedLot;
using testing::TenComponents;

TEST(IntervalLayout, StartsEndsMidpointsAndTotals) {
  const IntervalLayout layout = LayOutIntervals(GroupedLot(10, {{2, 100}, {3, 100}, {5, 201}}));
  ASSERT_EQ(layout.count, 3);
  const long starts[] = {0, 100, 200};
  const long ends[] = {100, 200, 401};
  const double midpoints[] = {50, 150, 300.5};  // odd widths give half units
  const long totals[] = {2, 5, 10};
  for (int i = 1; i <= 3; ++i) {
    const auto slot = static_cast<std::size_t>(i - 1);
    EXPECT_EQ(layout.starts[i], starts[slot]) << i;
    EXPECT_EQ(layout.ends[i], ends[slot]) << i;
    EXPECT_EQ(layout.midpoints[i], midpoints[slot]) << i;
    EXPECT_EQ(layout.cumulative_failures[i], totals[slot]) << i;
  }
}

TEST(IntervalLayout, SumsGoPast16Bits) {
  // Three widths of 30000 add up to 90000, past the 16-bit limit of 32767. The last midpoint is
  // (60000 + 90000) / 2 = 75000.
  const IntervalLayout layout =
      LayOutIntervals(GroupedLot(2, {{0, 30000}, {0, 30000}, {2, 30000}}));
  EXPECT_EQ(layout.starts[3], 60000);
  EXPECT_EQ(layout.ends[3], 90000);
  EXPECT_EQ(layout.midpoints[3], 75000.0);
}

TEST(IntervalLayout, CountsBelowOneGiveNoIntervals) {
  TestLot lot = TenComponents();
  lot.IntervalCount = 0;
  EXPECT_EQ(LayOutIntervals(lot).count, 0);
  lot.IntervalCount = -4;
  EXPECT_EQ(LayOutIntervals(lot).count, 0);
}

TEST(GroupedStatistics, MidpointMeanAndSpread) {
  const TestLot lot = TenComponents();
  const IntervalLayout layout = LayOutIntervals(lot);
  // (2*50 + 3*150 + 5*300) / 10: every product and partial sum is exact.
  ASSERT_EQ(GroupedMeanTime(lot, layout), 205.0);
  // (2*155^2 + 3*55^2 + 5*95^2) / 9, exact integers before the division.
  EXPECT_EQ(GroupedTimeDispersion(lot, layout, 205.0), 102250.0 / 9.0);
  EXPECT_EQ(GroupedTimeStdDeviation(lot, layout, 205.0), std::sqrt(102250.0 / 9.0));
}

TEST(GroupedStatistics, NoValueWithoutEnoughComponents) {
  TestLot lot = GroupedLot(1, {{1, 10}});
  IntervalLayout layout = LayOutIntervals(lot);
  EXPECT_EQ(GroupedMeanTime(lot, layout), 5.0);
  // The dispersion divides by N - 1, which is 0 here, so it and its root have no value, while the
  // mean 5 / 1 still has one.
  EXPECT_EQ(GroupedTimeDispersion(lot, layout, 5.0), std::nullopt);
  EXPECT_EQ(GroupedTimeStdDeviation(lot, layout, 5.0), std::nullopt);

  // The layout from N = 1 is reused: only the divisor changes, and the failure sum stays 1 x 5.
  lot.ComponentCount = 0;
  EXPECT_EQ(GroupedMeanTime(lot, layout), std::nullopt);
  // A negative N still divides: (1 x 5) / -2, and the dispersion by -3.
  lot.ComponentCount = -2;
  EXPECT_EQ(GroupedMeanTime(lot, layout), -2.5);
  EXPECT_EQ(GroupedTimeDispersion(lot, layout, -2.5), (7.5 * 7.5) / -3.0);
}

TEST(GroupedStatistics, NegativeSpreadHasNoDeviation) {
  // A negative failure count (loaded from a file) can make the sum negative.
  const TestLot lot = GroupedLot(5, {{1, 10}, {-1, 10}});
  const IntervalLayout layout = LayOutIntervals(lot);
  // The mean is (5 - 15) / 5 = -2, and the dispersion (49 - 289) / 4 = -60, which has no real
  // root.
  const double mean = *GroupedMeanTime(lot, layout);
  ASSERT_LT(*GroupedTimeDispersion(lot, layout, mean), 0.0);
  EXPECT_EQ(GroupedTimeStdDeviation(lot, layout, mean), std::nullopt);
}

}  // namespace
}  // namespace fiab
