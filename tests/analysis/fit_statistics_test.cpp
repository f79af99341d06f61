#include "analysis/fit_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/sorted_failures.h"
#include "analysis_samples.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

using testing::Failures;

// The textbook forms over every unit one by one, a second method:
// D = max_i max(i/n - F_i, F_i - (i-1)/n) and
// A^2 = -n - (1/n) sum (2i - 1) [ln F(t_i) + ln R(t_(n+1-i))].
struct Direct {
  double d;
  double ad;
};

Direct DirectStatistics(std::vector<double> times, const LifetimeDistribution& distribution) {
  std::sort(times.begin(), times.end());
  const auto size = times.size();
  const double n = static_cast<double>(size);
  Direct direct{0.0, -n};
  for (std::size_t i = 1; i <= size; ++i) {
    const double f = FailedFraction(distribution, times[i - 1]);
    direct.d =
        std::max({direct.d, static_cast<double>(i) / n - f, f - static_cast<double>(i - 1) / n});
    direct.ad -= (2.0 * static_cast<double>(i) - 1.0) / n *
                 (std::log(f) + std::log(1.0 - FailedFraction(distribution, times[size - i])));
  }
  return direct;
}

TEST(TestGoodnessOfFit, AgreesWithTheUnitByUnitForms) {
  const std::vector<double> ten = {25, 43, 53, 65, 76, 86, 95, 115, 132, 150};
  const std::vector<double> tied = {40, 40, 40, 55, 70, 70, 90, 130};
  const LifetimeDistribution rows[] = {WeibullParameters{2.0, 95.0}, ExponentialParameters{90.0},
                                       LognormalParameters{4.3, 0.5}};
  for (const auto& times : {ten, tied}) {
    // The merged sample and the one-unit-per-row sample give the same figures.
    Sample grouped;
    for (const double t : times) {
      if (!grouped.timed.empty() && grouped.timed.back().time == t) {
        ++grouped.timed.back().count;
      } else {
        grouped.timed.push_back({t, Observation::kFailure, 1});
      }
    }
    for (const LifetimeDistribution& distribution : rows) {
      const Direct direct = DirectStatistics(times, distribution);
      for (const Sample& sample : {Failures(times), grouped}) {
        const auto fit = TestGoodnessOfFit(SortedFailures(sample), distribution);
        ASSERT_TRUE(fit);
        EXPECT_NEAR(fit->ks_distance, direct.d, 1e-15);
        ASSERT_TRUE(fit->anderson_darling);
        EXPECT_NEAR(*fit->anderson_darling, direct.ad, 1e-12);
        EXPECT_EQ(fit->ks_p.method, KsPValueMethod::kExact);
        EXPECT_NEAR(fit->ks_p.p, 1.0 - KolmogorovSmirnovCdf(times.size(), direct.d), 1e-15);
      }
    }
  }
}

// One failure at the median: D = 1/2 (p = 1) and A^2 = -1 + 2 ln 2.
TEST(TestGoodnessOfFit, OneFailureAtTheMedian) {
  const ExponentialParameters exponential{100.0};
  const auto fit =
      TestGoodnessOfFit(SortedFailures(Failures({100.0 * std::log(2.0)})), exponential);
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->ks_distance, 0.5, 1e-15);
  EXPECT_NEAR(fit->ks_p.p, 1.0, 1e-15);
  EXPECT_NEAR(*fit->anderson_darling, -1.0 + 2.0 * std::log(2.0), 1e-15);
}

TEST(TestGoodnessOfFit, NothingWithoutFailures) {
  EXPECT_FALSE(TestGoodnessOfFit(SortedFailures(Sample{}), ExponentialParameters{100.0}));
}

// A failure where F(t) rounds to 0 makes A^2 infinite: it is left out, never
// given as inf.
TEST(TestGoodnessOfFit, NoAndersonDarlingWhereTheLogsDiverge) {
  const auto fit =
      TestGoodnessOfFit(SortedFailures(Failures({1e-300, 50, 60})), WeibullParameters{4.0, 55.0});
  ASSERT_TRUE(fit);
  EXPECT_FALSE(fit->anderson_darling);
  EXPECT_TRUE(std::isfinite(fit->ks_distance));
}

// Failures in time order as a sample's rows give them: one time may stand
// in several entries.
struct InTimeOrderCase {
  const char* name;
  TimedList failures;
};

std::vector<InTimeOrderCase> InTimeOrderCases() {
  const std::uint32_t most = std::numeric_limits<std::uint32_t>::max();
  std::vector<InTimeOrderCase> cases;
  cases.push_back({"ties", Failures({40, 40, 40, 55, 70, 70, 90, 130}).timed});
  // Counts of one time that together do not fit one entry.
  cases.push_back({"counts past 2^32",
                   {{10, Observation::kFailure, most - 1},
                    {10, Observation::kFailure, 1},
                    {10, Observation::kFailure, 2},
                    {10, Observation::kFailure, 5},
                    {25, Observation::kFailure, 3},
                    {25, Observation::kFailure, most}}});
  // One time of many units in rows on both sides of a block's end.
  TimedList across;
  for (std::size_t i = 0; i < kBlockItems - 333; ++i) {
    across.push_back({1.0 + static_cast<double>(i), Observation::kFailure, 1});
  }
  across.insert(across.end(), 666, {across.back().time + 1.0, Observation::kFailure, 77777});
  for (int i = 0; i < 100; ++i) {
    across.push_back({across.back().time + 0.5, Observation::kFailure, 1});
  }
  cases.push_back({"a time across a block's end", std::move(across)});
  // Beyond one block, with threes of equal times and a run of one time
  // that begins before a block's end and covers the whole next one.
  TimedList many;
  double t = 1.0;
  for (std::size_t i = 0; i < kBlockItems - 50; ++i) {
    many.push_back({t, Observation::kFailure, 1});
    if (i % 3 == 2) t += 1.0;
  }
  for (std::size_t i = 0; i < kBlockItems + 100; ++i) many.push_back({t, Observation::kFailure, 1});
  for (std::size_t i = 0; i < kBlockItems; ++i) {
    many.push_back({t += 0.5, Observation::kFailure, 2});
  }
  cases.push_back({"many", std::move(many)});  // the last
  return cases;
}

// Units in time order, not merged, give bit for bit the figures of their
// SortedFailures.
TEST(TestGoodnessOfFit, UnitsInTimeOrderGiveTheFiguresOfTheMergedList) {
  const LifetimeDistribution rows[] = {
      WeibullParameters{1.3, 9000.0}, ExponentialParameters{5000.0}, LognormalParameters{8.0, 1.1}};
  for (const InTimeOrderCase& row : InTimeOrderCases()) {
    SCOPED_TRACE(row.name);
    const TimedList merged = SortedFailures(Sample{row.failures, {}});
    ASSERT_LT(merged.size(), row.failures.size());
    for (const LifetimeDistribution& distribution : rows) {
      const auto expected = TestGoodnessOfFit(merged, distribution);
      const auto fit = TestGoodnessOfFit(row.failures, distribution);
      ASSERT_TRUE(expected && fit);
      EXPECT_EQ(fit->ks_distance, expected->ks_distance);
      EXPECT_EQ(fit->ks_p.p, expected->ks_p.p);
      EXPECT_EQ(fit->anderson_darling, expected->anderson_darling);
    }
  }
}

// Over several blocks, each unit's rank is the same as in one pass.
TEST(TestGoodnessOfFit, AgreesWithTheUnitByUnitFormsOverManyBlocks) {
  const TimedList failures = InTimeOrderCases().back().failures;
  std::vector<double> times;
  for (const TimedUnits& units : failures) times.insert(times.end(), units.count, units.time);
  const WeibullParameters weibull{1.3, 9000.0};
  const Direct direct = DirectStatistics(times, weibull);
  const auto fit = TestGoodnessOfFit(failures, weibull);
  ASSERT_TRUE(fit && fit->anderson_darling);
  EXPECT_NEAR(fit->ks_distance, direct.d, 1e-13);
  EXPECT_NEAR(*fit->anderson_darling, direct.ad, 1e-9 * std::fabs(direct.ad));
}

// k, n, lnL, AICc (exact arithmetic on small numbers).
TEST(CorrectedAic, FormulaAndItsLimit) {
  EXPECT_DOUBLE_EQ(*CorrectedAic(-40.0, 2, 10), 4.0 + 80.0 + 12.0 / 7.0);
  EXPECT_DOUBLE_EQ(*CorrectedAic(-40.0, 1, 10), 2.0 + 80.0 + 4.0 / 8.0);
  EXPECT_DOUBLE_EQ(*CorrectedAic(-5.0, 2, 4), 4.0 + 10.0 + 12.0);
  EXPECT_FALSE(CorrectedAic(-5.0, 2, 3));  // n - k - 1 = 0
  EXPECT_FALSE(CorrectedAic(-5.0, 1, 2));
  EXPECT_TRUE(CorrectedAic(-5.0, 1, 3));
}

}  // namespace
}  // namespace fiab::analysis
