#include "analysis/weibull_maximum.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/weibull_mle.h"

namespace fiab::analysis {
namespace {

// From starts far from the maximum on every side (shapes 80 times too small
// or 60 times too large, scales 7 to 300000 times off, ln L down to -1e10)
// the damped steps reach the same maximum as the fit; pure Newton diverges
// from most of them. A start where ln L is not finite gives no maximum.
TEST(MaximizeWeibullLikelihood, ReachesTheMaximumFromFarStarts) {
  const Sample grouped{{{400, Observation::kSuspension, 9}},
                       {{0, 100, 3}, {100, 200, 7}, {200, 300, 6}, {300, 400, 4}}};
  const Result<WeibullMle> mle = FitWeibullMle(grouped);
  ASSERT_TRUE(mle);
  const WeibullLikelihood likelihood(grouped);
  const WeibullParameters starts[] = {{0.02, 1e5}, {0.02, 0.3}, {100, 350},
                                      {10, 50},    {20, 1000},  {0.1, 1e8}};
  for (const WeibullParameters& start : starts) {
    SCOPED_TRACE(start.beta * start.eta);
    const WeibullSearch found = MaximizeWeibullLikelihood(likelihood, start);
    ASSERT_EQ(found.search.stop, SearchStop::kConverged);
    // Both stop at a Newton step below 1e-11 in ln beta and ln eta.
    EXPECT_NEAR(mle->weibull.beta, found.weibull.beta, 1e-9 * mle->weibull.beta);
    EXPECT_NEAR(mle->weibull.eta, found.weibull.eta, 1e-9 * mle->weibull.eta);
  }
  // Every interval's probability underflows to 0 there.
  EXPECT_EQ(MaximizeWeibullLikelihood(likelihood, {200, 1e5}).search.stop, SearchStop::kStalled);
}

}  // namespace
}  // namespace fiab::analysis
