/*
 * Checks the list of failures that SortedFailures makes, both from a whole sample and from timed
 * units already put in order by InTimeOrder. Small samples with ties and suspensions are compared
 * with times and counts worked out by hand. Each test asserts the list's size before indexing into
 * it, since a failed ASSERT ends the test there.
 */
#include "analysis/sorted_failures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "analysis/time_order.h"

namespace fiab::analysis {
namespace {

TEST(SortedFailures, FailuresOnlyInOrderWithEqualTimesMerged) {
  Sample sample;
  sample.timed = {{30, Observation::kFailure, 1},    {10, Observation::kSuspension, 4},
                  {20, Observation::kFailure, 2},    {30, Observation::kFailure, 3},
                  {20, Observation::kSuspension, 1}, {5, Observation::kFailure, 1}};
  // Seven units failed somewhere in (0, 10] have no exact time, so they must add no entry and no
  // count.
  sample.intervals = {{0, 10, 7}};
  const TimedList failures = SortedFailures(sample);
  ASSERT_EQ(failures.size(), 3u);
  const double times[] = {5, 20, 30};
  // The failures at 30 add up to 1 + 3 = 4; the suspension at 20 leaves that count at 2.
  const std::uint32_t counts[] = {1, 2, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(failures[i].time, times[i]);
    EXPECT_EQ(failures[i].count, counts[i]);
    EXPECT_EQ(failures[i].observation, Observation::kFailure);
  }
}

// Counts that together do not fit stay in two entries of the same time.
TEST(SortedFailures, CountsNeverOverflow) {
  const std::uint32_t most = std::numeric_limits<std::uint32_t>::max();
  Sample sample;
  sample.timed = {{10, Observation::kFailure, most}, {10, Observation::kFailure, 2}};
  const TimedList failures = SortedFailures(sample);
  ASSERT_EQ(failures.size(), 2u);
  // 0ull widens the sum to 64 bits; in 32 bits most + 2 would wrap to 1. How the units are split
  // between the entries is left open.
  EXPECT_EQ(failures[0].count + 0ull + failures[1].count, most + 2ull);
}

// Made from all timed units in time order, the list drops the suspensions
// (also those between equal failure times) and merges like the sample's own.
TEST(SortedFailures, FromUnitsInTimeOrderMatchesTheSamplesList) {
  Sample sample;
  sample.timed = {{30, Observation::kFailure, 1}, {10, Observation::kSuspension, 4},
                  {20, Observation::kFailure, 2}, {30, Observation::kSuspension, 3},
                  {30, Observation::kFailure, 3}, {20, Observation::kSuspension, 1},
                  {5, Observation::kFailure, 1},  {40, Observation::kSuspension, 2},
                  {20, Observation::kFailure, 5}};
  const TimedList expected = SortedFailures(sample);
  const TimedList failures = SortedFailures(InTimeOrder(sample.timed));
  ASSERT_EQ(failures.size(), expected.size());
  const double times[] = {5, 20, 30};
  // At 20 the count is 2 + 5 = 7, at 30 it is 1 + 3 = 4.
  const std::uint32_t counts[] = {1, 7, 4};
  ASSERT_EQ(failures.size(), 3u);
  for (std::size_t i = 0; i < failures.size(); ++i) {
    EXPECT_EQ(failures[i].time, times[i]);
    EXPECT_EQ(failures[i].count, counts[i]);
    EXPECT_EQ(failures[i].observation, Observation::kFailure);
    EXPECT_EQ(expected[i].time, times[i]);
    EXPECT_EQ(expected[i].count, counts[i]);
  }
}

}  // namespace
}  // namespace fiab::analysis
