#include "nonparam/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "nonparam/rounding.h"

namespace fiab {
namespace {

List200<std::int16_t> Times(std::initializer_list<int> values) {
  List200<std::int16_t> times;
  int i = 0;
  for (int value : values) times[++i] = static_cast<std::int16_t>(value);
  return times;
}

// Each quotient below is one IEEE division of exact operands, so the
// expected values are exact too and compared for equality.
struct EmpiricalFCase {
  std::int16_t N;
  std::int16_t k;
  RankEstimate estimate;
  double expected;
};

TEST(EmpiricalF, MeanRankAndPlainEstimates) {
  const EmpiricalFCase cases[] = {
      {4, 1, RankEstimate::kMeanRank, 0.2},
      {4, 4, RankEstimate::kMeanRank, 0.8},
      {2, 1, RankEstimate::kMeanRank, 1.0 / 3.0},
      {10, 5, RankEstimate::kPlain, 0.5},
      {10, 10, RankEstimate::kPlain, 1.0},
      {10, 0, RankEstimate::kPlain, 0.0},
      // N + 1 is formed wider than 16 bits: 32768, not -32768.
      {32767, 32767, RankEstimate::kMeanRank, 32767.0 / 32768.0},
  };
  for (const EmpiricalFCase& c : cases) {
    EXPECT_EQ(EmpiricalF(c.N, c.k, c.estimate), c.expected) << "N=" << c.N << " k=" << c.k;
  }
}

TEST(FailureDensity, FailuresOverSpanOverN) {
  EXPECT_EQ(FailureDensity(4, 1, 10), 0.025);
  EXPECT_EQ(FailureDensity(2, 1, 5), 0.1);
  EXPECT_EQ(FailureDensity(2, 2, 5), 0.2);
  EXPECT_EQ(FailureDensity(10, 3, 100), 0.003);
  EXPECT_EQ(FailureDensity(4, -2, 10), -0.05);
}

TEST(FailureDensity, NoValueForZeroSpanOrNoComponents) {
  EXPECT_EQ(FailureDensity(4, 1, 0), std::nullopt);
  EXPECT_EQ(FailureDensity(4, 0, 0), std::nullopt);
  EXPECT_EQ(FailureDensity(0, 1, 10), std::nullopt);
}

TEST(SampleStatistics, FourEvenlySpacedTimes) {
  const List200<std::int16_t> times = Times({10, 20, 30, 40});
  EXPECT_EQ(MeanTime(4, times), 25.0);
  // The squares add up to exactly 500.
  EXPECT_EQ(TimeDispersion(4, times, 25.0), 500.0 / 3.0);
  EXPECT_EQ(TimeStdDeviation(4, times, 25.0), std::sqrt(500.0 / 3.0));
  // Only the first n entries count.
  EXPECT_EQ(MeanTime(2, times), 15.0);
  EXPECT_EQ(TimeDispersion(2, times, 15.0), 50.0);
}

TEST(SampleStatistics, EqualTimesHaveNoSpread) {
  const List200<std::int16_t> times = Times({5, 5});
  EXPECT_EQ(MeanTime(2, times), 5.0);
  EXPECT_EQ(TimeDispersion(2, times, 5.0), 0.0);
  EXPECT_EQ(TimeStdDeviation(2, times, 5.0), 0.0);
}

TEST(SampleStatistics, TooFewTimesHaveNoValue) {
  const List200<std::int16_t> times = Times({7});
  EXPECT_EQ(MeanTime(0, times), std::nullopt);
  EXPECT_EQ(MeanTime(-3, times), std::nullopt);
  EXPECT_EQ(MeanTime(1, times), 7.0);
  EXPECT_EQ(TimeDispersion(1, times, 7.0), std::nullopt);
  EXPECT_EQ(TimeStdDeviation(1, times, 7.0), std::nullopt);
  EXPECT_EQ(TimeDispersion(0, times, 0.0), std::nullopt);
}

TEST(SampleStatistics, SumsAreNotWrappedAt16Bits) {
  const List200<std::int16_t> times = Times({32767, 32767, 32767});
  EXPECT_EQ(MeanTime(3, times), 32767.0);
}

struct QuantileCase {
  double p;
  int n;
  int expected_rank;
};

TEST(TimeQuantile, RankRoundedHalfAwayAndCappedAtN) {
  const QuantileCase cases[] = {
      {1.0 - 0.5, 4, 2},   // R = 0.5
      {1.0 - 0.1, 4, 4},   // 3.6 rounds up
      {1.0 - 0.8, 4, 1},   // 0.8 rounds up
      {1.0 - -1.0, 4, 4},  // rank 8 is capped at N
      {0.125, 4, 1},       // 0.5 goes away from zero
      {0.625, 4, 3},       // 2.5 goes away from zero
      {0.1, 4, 0},         // 0.4: no failure has rank 0
      {1.0 - 1.5, 4, 0},   // R above 1
      {0.5, 0, 0},         // no components
      {0.5, -2, 0},        // negative N
      {1e300, 4, 4},       // far past n: capped, not overflowed
      {-1e300, 4, 0},      // far below 0
  };
  for (const QuantileCase& c : cases) {
    EXPECT_EQ(TimeQuantile(c.p, c.n), c.expected_rank) << "p=" << c.p << " n=" << c.n;
  }
}

TEST(RoundHalfAway, HalvesGoAwayFromZero) {
  EXPECT_EQ(RoundHalfAway(0.5), 1);
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-0.5), -1);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(3.6), 4);
  // The largest double below 0.5 rounds down (adding 0.5 and flooring would
  // give 1).
  EXPECT_EQ(RoundHalfAway(0.49999999999999994), 0);
}

}  // namespace
}  // namespace fiab
