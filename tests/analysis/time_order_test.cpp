#include "analysis/time_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

namespace fiab::analysis {
namespace {

// The second method: a stable comparison sort on (time, failures first).
TimedList ByComparison(TimedList units) {
  std::stable_sort(units.begin(), units.end(), [](const TimedUnits& a, const TimedUnits& b) {
    return std::tie(a.time, a.observation) < std::tie(b.time, b.observation);
  });
  return units;
}

void ExpectSameOrder(const TimedList& expected, const TimedList& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].time, actual[i].time) << "at " << i;
    EXPECT_EQ(expected[i].observation, actual[i].observation) << "at " << i;
    EXPECT_EQ(expected[i].count, actual[i].count) << "at " << i;
  }
}

TEST(InTimeOrder, FailuresBeforeSuspensionsAtEqualTimes) {
  const TimedList units = {{5, Observation::kSuspension, 1},
                           {5, Observation::kFailure, 2},
                           {1, Observation::kSuspension, 3},
                           {5, Observation::kFailure, 4}};
  ExpectSameOrder({{1, Observation::kSuspension, 3},
                   {5, Observation::kFailure, 2},
                   {5, Observation::kFailure, 4},
                   {5, Observation::kSuspension, 1}},
                  InTimeOrder(units));
}

// Each row: how the random times are drawn, so that every digit of the keys
// and the skipped digits are exercised: wide and narrow spreads, many ties,
// the extremes of the double range.
TEST(InTimeOrder, MatchesAComparisonSort) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> uniform(0, 1);
  const auto wide = [&] { return std::exp(uniform(random) * 1400 - 700); };
  const auto narrow = [&] { return 1000 + uniform(random); };
  const auto ties = [&] { return std::floor(uniform(random) * 20) + 1; };
  const auto extremes = [&] {
    const double picks[] = {5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1.0};
    return picks[static_cast<int>(uniform(random) * 4)];
  };
  const std::vector<std::function<double()>> draws = {wide, narrow, ties, extremes};
  for (std::size_t row = 0; row < draws.size(); ++row) {
    SCOPED_TRACE(row);
    // 150000 takes several sorted runs, merged over levels with an odd run left.
    for (std::size_t size : {0u, 1u, 2u, 17u, 5000u, 150000u}) {
      // Single units, then counts that tell equal keys apart (the stable
      // order of equal times and states shows in them).
      for (bool single : {true, false}) {
        TimedList units;
        for (std::size_t i = 0; i < size; ++i) {
          units.push_back({draws[row](),
                           uniform(random) < 0.3 ? Observation::kSuspension : Observation::kFailure,
                           single ? 1 : static_cast<std::uint32_t>(i + 1)});
        }
        ExpectSameOrder(ByComparison(units), InTimeOrder(units));
      }
    }
  }
}

}  // namespace
}  // namespace fiab::analysis
