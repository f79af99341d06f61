#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/fisher_bounds.h"
#include "analysis/likelihood_ratio_bounds.h"
#include "analysis/weibull_mle.h"

namespace fiab::analysis {
namespace {

bool Finite(const Bounds& bounds) {
  return std::isfinite(bounds.lower) && std::isfinite(bounds.upper);
}

// A sweep over small random samples of very different shapes, scales and
// censoring, exact and grouped: every fit either refuses with a reason or
// gives finite estimates whose Fisher and likelihood-ratio bounds exist,
// are finite and contain the estimate. (Seeded: the same samples each run.)
TEST(WeibullSweep, EveryFitIsFiniteOrRefused) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> uniform(0, 1);
  int fitted = 0;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    const double beta = std::exp(std::log(0.3) + uniform(random) * std::log(20 / 0.3));
    const double eta = std::exp(uniform(random) * 20 - 5);
    const int units = 2 + static_cast<int>(uniform(random) * 40);
    const double censored_fraction = uniform(random) * 0.8;
    const bool grouped = trial % 4 == 3;
    std::weibull_distribution<double> life(beta, eta);
    Sample sample;
    for (int i = 0; i < units; ++i) {
      const double t = life(random);
      if (!(t > 0) || !std::isfinite(t)) continue;
      if (uniform(random) < censored_fraction) {
        sample.timed.push_back({t * uniform(random) + 1e-300, Observation::kSuspension, 1});
      } else if (grouped) {
        // Intervals on a grid of eta / 4, the first from zero.
        const double width = eta / 4;
        const double k = std::floor(t / width);
        sample.intervals.push_back({k * width, (k + 1) * width, 1});
      } else {
        sample.timed.push_back({t, Observation::kFailure, 1});
      }
    }
    const Result<WeibullMle> mle = FitWeibullMle(sample);
    if (!mle) {
      EXPECT_FALSE(mle.reason().empty());
      continue;
    }
    ++fitted;
    ASSERT_TRUE(std::isfinite(mle->weibull.beta) && mle->weibull.beta > 0);
    ASSERT_TRUE(std::isfinite(mle->weibull.eta) && mle->weibull.eta > 0);
    ASSERT_TRUE(std::isfinite(mle->loglik));
    const Bounds fisher_beta = FisherBetaBounds(*mle, 0.9);
    EXPECT_TRUE(Finite(fisher_beta));
    EXPECT_TRUE(Finite(FisherEtaBounds(*mle, 0.9)));
    EXPECT_TRUE(Finite(FisherBLifeBounds(*mle, 0.1, 0.9)));
    const Result<WeibullLikelihoodRatioBounds> lr = LikelihoodRatioBounds(sample, *mle, 0.9);
    ASSERT_TRUE(lr) << lr.reason();
    EXPECT_TRUE(Finite(lr->beta) && Finite(lr->eta));
    EXPECT_LT(lr->beta.lower, mle->weibull.beta);
    EXPECT_GT(lr->beta.upper, mle->weibull.beta);
    EXPECT_LT(lr->eta.lower, mle->weibull.eta);
    EXPECT_GT(lr->eta.upper, mle->weibull.eta);
  }
  // Most of these samples have an estimate: the sweep tests fits, not refusals.
  EXPECT_GT(fitted, 300);
}

}  // namespace
}  // namespace fiab::analysis
