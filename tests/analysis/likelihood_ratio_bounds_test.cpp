#include "analysis/likelihood_ratio_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis_samples.h"
#include "brute_force_likelihood.h"

namespace fiab::analysis {
namespace {

using testing::BruteForceBestLogBeta;
using testing::BruteForceBestLogEta;
using testing::BruteForceLogLikelihood;
using testing::Failures;
using testing::WithSuspensions;

struct LrCase {
  const char* what;
  Sample sample;
};

std::vector<LrCase> LrCases() {
  return {
      {"complete", Failures({25, 43, 53, 65, 76, 86, 95, 115, 132, 150})},
      {"censored",
       WithSuspensions(Failures({315, 487, 512, 660, 753, 848}), {386, 509, 613, 725, 811, 872})},
      {"heavily censored", WithSuspensions(Failures({10, 20, 24}), std::vector<double>(40, 30))},
      {"grouped", Sample{{{400, Observation::kSuspension, 9}},
                         {{0, 100, 3}, {100, 200, 7}, {200, 300, 6}, {300, 400, 4}}}},
      {"mixed", Sample{{{250, Observation::kFailure, 2}, {330, Observation::kSuspension, 3}},
                       {{50, 120, 2}, {120, 300, 4}, {100, 400, 1}}}},
  };
}

// Each row: a level and the chi-square(1) quantile there (= z^2 of the
// two-sided normal quantile), to 16 digits.
struct LevelCase {
  double confidence, chi_square;
};
constexpr LevelCase kLevels[] = {{0.90, 2.7055434540954142}, {0.95, 3.8414588206941236}};

// At each bound the brute-force profile (the other parameter maximised by a
// golden search) lies the chi-square quantile / 2 below the maximum. The
// search's maximum is exact to far below 1e-9 in ln L (the profile is flat
// at its maximum), so 1e-7 in 2 (lnL_max - lnL) tests the bound's root to
// about 1e-8 relative.
TEST(LikelihoodRatioBounds, ProfileAtEachBoundIsTheChiSquareLevel) {
  for (const LrCase& row : LrCases()) {
    SCOPED_TRACE(row.what);
    const Result<WeibullMle> mle = FitWeibullMle(row.sample);
    ASSERT_TRUE(mle) << mle.reason();
    for (const LevelCase& level : kLevels) {
      SCOPED_TRACE(level.confidence);
      const Result<WeibullLikelihoodRatioBounds> lr =
          LikelihoodRatioBounds(row.sample, *mle, level.confidence);
      ASSERT_TRUE(lr) << lr.reason();
      const double low_log_eta = std::log(mle->weibull.eta) - 6;
      const double high_log_eta = std::log(mle->weibull.eta) + 6;
      for (double beta : {lr->beta.lower, lr->beta.upper}) {
        const double eta =
            std::exp(BruteForceBestLogEta(row.sample, beta, low_log_eta, high_log_eta));
        const double drop = 2 * (mle->loglik - BruteForceLogLikelihood(row.sample, beta, eta));
        EXPECT_NEAR(level.chi_square, drop, 1e-7) << "beta " << beta;
      }
      for (double eta : {lr->eta.lower, lr->eta.upper}) {
        const double beta = std::exp(BruteForceBestLogBeta(row.sample, eta));
        const double drop = 2 * (mle->loglik - BruteForceLogLikelihood(row.sample, beta, eta));
        EXPECT_NEAR(level.chi_square, drop, 1e-7) << "eta " << eta;
      }
      EXPECT_LT(lr->beta.lower, mle->weibull.beta);
      EXPECT_GT(lr->beta.upper, mle->weibull.beta);
      EXPECT_LT(lr->eta.lower, mle->weibull.eta);
      EXPECT_GT(lr->eta.upper, mle->weibull.eta);
    }
  }
}

// One prepared likelihood serves the fit and then the bounds: the moments it
// kept from the fit change only where the root finders stop (each within
// 1e-11 of its step), so 1e-10 relative.
TEST(LikelihoodRatioBounds, SharedLikelihoodGivesTheSameBounds) {
  for (const LrCase& row : LrCases()) {
    SCOPED_TRACE(row.what);
    const WeibullLikelihood shared(row.sample);
    const Result<WeibullMle> mle = FitWeibullMle(row.sample, shared);
    const Result<WeibullMle> fresh_mle = FitWeibullMle(row.sample);
    ASSERT_TRUE(mle && fresh_mle);
    EXPECT_EQ(fresh_mle->weibull.beta, mle->weibull.beta);
    const auto from_shared = LikelihoodRatioBounds(shared, *mle, 0.9);
    const auto from_fresh = LikelihoodRatioBounds(row.sample, *mle, 0.9);
    ASSERT_TRUE(from_shared && from_fresh);
    EXPECT_NEAR(from_fresh->beta.lower, from_shared->beta.lower, 1e-10 * from_fresh->beta.lower);
    EXPECT_NEAR(from_fresh->beta.upper, from_shared->beta.upper, 1e-10 * from_fresh->beta.upper);
    EXPECT_NEAR(from_fresh->eta.lower, from_shared->eta.lower, 1e-10 * from_fresh->eta.lower);
    EXPECT_NEAR(from_fresh->eta.upper, from_shared->eta.upper, 1e-10 * from_fresh->eta.upper);
  }
}

// A higher level gives wider bounds that contain the narrower ones.
TEST(LikelihoodRatioBounds, NestAsTheLevelRises) {
  for (const LrCase& row : LrCases()) {
    SCOPED_TRACE(row.what);
    const Result<WeibullMle> mle = FitWeibullMle(row.sample);
    ASSERT_TRUE(mle);
    const auto narrow = LikelihoodRatioBounds(row.sample, *mle, 0.8);
    const auto wide = LikelihoodRatioBounds(row.sample, *mle, 0.99);
    ASSERT_TRUE(narrow && wide);
    EXPECT_LT(wide->beta.lower, narrow->beta.lower);
    EXPECT_GT(wide->beta.upper, narrow->beta.upper);
    EXPECT_LT(wide->eta.lower, narrow->eta.lower);
    EXPECT_GT(wide->eta.upper, narrow->eta.upper);
  }
}

// On a large sample the likelihood is close to quadratic and the two kinds
// of bounds nearly meet: 2000 units at the Weibull's own quantiles, a fifth
// suspended at the end, differ by under 2 % of the Fisher half width.
TEST(LikelihoodRatioBounds, ApproachFisherBoundsOnALargeSample) {
  const WeibullParameters truth{1.7, 1000};
  Sample sample;
  const int units = 2000;
  const double end = WeibullQuantile(truth, 0.8);
  for (int i = 0; i < units; ++i) {
    const double t = WeibullQuantile(truth, (i + 0.5) / units);
    if (t < end) {
      sample.timed.push_back({t, Observation::kFailure, 1});
    } else {
      sample.timed.push_back({end, Observation::kSuspension, 1});
    }
  }
  const Result<WeibullMle> mle = FitWeibullMle(sample);
  ASSERT_TRUE(mle);
  const auto lr = LikelihoodRatioBounds(sample, *mle, 0.9);
  ASSERT_TRUE(lr);
  const Bounds fisher_beta = FisherBetaBounds(*mle, 0.9);
  const Bounds fisher_eta = FisherEtaBounds(*mle, 0.9);
  const double beta_width = fisher_beta.upper - fisher_beta.lower;
  const double eta_width = fisher_eta.upper - fisher_eta.lower;
  EXPECT_NEAR(fisher_beta.lower, lr->beta.lower, 0.02 * beta_width);
  EXPECT_NEAR(fisher_beta.upper, lr->beta.upper, 0.02 * beta_width);
  EXPECT_NEAR(fisher_eta.lower, lr->eta.lower, 0.02 * eta_width);
  EXPECT_NEAR(fisher_eta.upper, lr->eta.upper, 0.02 * eta_width);
}

}  // namespace
}  // namespace fiab::analysis
