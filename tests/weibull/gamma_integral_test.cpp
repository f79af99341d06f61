#include "weibull/gamma_integral.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fiab {
namespace {

// Reference values: the same midpoint rule evaluated independently in Python
// with the same operation order on IEEE doubles, so they agree to the last
// bits; 1e-13 relative allows a few ulps of a different libm over the ~900
// terms and is still far below the rule's own 0.1 % error, which the report
// prints and which must not be "corrected" towards the exact Gamma.
TEST(GammaIntegral, MatchesTheMidpointRule) {
  // Each row: x, the rule's value, the exact Gamma(x).
  const struct {
    double x, rule, exact;
  } cases[] = {
      {1.0, 0.9990080075209038, 1.0},
      {1.5, 0.8852341143816379, 0.886226925452758},
      {2.0, 0.9989064269240362, 1.0},
      {3.0, 1.9978128538480724, 2.0},
      {0.5, 1.7704682287632758, 1.7724538509055159},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    const double value = GammaIntegral(c.x);
    EXPECT_NEAR(c.rule, value, c.rule * 1e-13);
    // About 0.1 % below the exact value, never above it.
    EXPECT_LT(value, c.exact);
    EXPECT_GT(value, c.exact * 0.998);
  }
}

TEST(GammaIntegral, ReductionsFollowTheRecurrence) {
  // Reduction by whole steps multiplies by the reduced arguments exactly.
  EXPECT_EQ(2.0 * GammaIntegral(2.0), GammaIntegral(3.0));
  EXPECT_EQ(GammaIntegral(1.5) / 0.5, GammaIntegral(0.5));
  const double reduced = 2.79 - 1.0;
  EXPECT_EQ(reduced * GammaIntegral(reduced), GammaIntegral(2.79));
  EXPECT_EQ(3.25 * 2.25 * 1.25 * GammaIntegral(1.25), GammaIntegral(4.25));
}

TEST(GammaIntegral, LargestArgumentStaysFinite) {
  const double value = GammaIntegral(kLargestGammaArgument);
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_NEAR(std::lgamma(kLargestGammaArgument), std::log(value), 0.01);
}

}  // namespace
}  // namespace fiab
