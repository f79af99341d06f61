#include "analysis/trend_tests.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <random>
#include <vector>

#include "repairable_systems_samples.h"

namespace fiab::analysis {
namespace {

TEST(TestForTrend, ThreeSystemsByHand) {
  // C ended at its last failure, so its failure at 8 is not tested: the
  // failures tested are A's 2 and 5 (T = 10), B's 5 (T = 6) and C's 1 (T = 8).
  const TrendTests tests = TestForTrend(testing::ThreeSystems());
  ASSERT_TRUE(tests.laplace && tests.mil_hdbk_189);
  const double u = (2 + 5 + 5 + 1 - (2 * 10 + 6 + 8) / 2.0) / std::sqrt((2 * 100 + 36 + 64) / 12.0);
  EXPECT_NEAR(tests.laplace->statistic, u, 1e-15);
  EXPECT_NEAR(tests.laplace->p, std::erfc(std::fabs(u) / std::sqrt(2.0)), 1e-14);
  const double chi_square =
      2 * (std::log(10 / 2.0) + std::log(10 / 5.0) + std::log(6 / 5.0) + std::log(8 / 1.0));
  EXPECT_NEAR(tests.mil_hdbk_189->statistic, chi_square, 1e-14);
  const boost::math::chi_squared_distribution<double> law(8);
  EXPECT_NEAR(tests.mil_hdbk_189->p,
              2 * std::min(boost::math::cdf(law, chi_square),
                           boost::math::cdf(boost::math::complement(law, chi_square))),
              1e-14);
}

TEST(TestForTrend, RejectsNoTrendAsOftenAsItsLevelAndFindsARealOne) {
  // Without a trend (beta = 1) each p-value is uniform: about 10 % of 1000
  // seeded runs fall below 0.1. A growing failure rate (beta = 2) is found
  // in nearly every run.
  std::mt19937_64 random(5);
  struct Count {
    int laplace = 0, mil = 0;
  } flat, growing;
  const int runs = 1000;
  for (int run = 0; run < runs; ++run) {
    const TrendTests no_trend = TestForTrend({testing::SimulatedSystem(random, 0.3, 1.0, 100)});
    flat.laplace += no_trend.laplace->p < 0.1;
    flat.mil += no_trend.mil_hdbk_189->p < 0.1;
    const TrendTests trend = TestForTrend({testing::SimulatedSystem(random, 0.003, 2.0, 100)});
    growing.laplace += trend.laplace->p < 0.1;
    growing.mil += trend.mil_hdbk_189->p < 0.1;
    EXPECT_GT(trend.laplace->statistic, -1e9);
  }
  const double spread = 4 * std::sqrt(0.1 * 0.9 / runs) * runs;
  EXPECT_NEAR(flat.laplace, 0.1 * runs, spread);
  EXPECT_NEAR(flat.mil, 0.1 * runs, spread);
  EXPECT_GT(growing.laplace, 0.95 * runs);
  EXPECT_GT(growing.mil, 0.95 * runs);
}

TEST(TestForTrend, NothingToTestWhenEverySystemStoppedAtItsOnlyFailure) {
  const TrendTests tests = TestForTrend({{"A", {7}, 7, Termination::kFailure}});
  EXPECT_FALSE(tests.laplace);
  EXPECT_FALSE(tests.mil_hdbk_189);
}

}  // namespace
}  // namespace fiab::analysis
