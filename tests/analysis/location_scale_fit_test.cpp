#include "analysis/location_scale_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/log_likelihood.h"
#include "analysis/math_policy.h"
#include "analysis/refusals.h"
#include "brute_force_likelihood.h"

namespace fiab::analysis {
namespace {

// A field of many units: Weibull (shape 1.5, scale 1000) quantiles, every
// fifth unit suspended at its time, in time order.
Sample ManyUnits(int units) {
  Sample sample;
  for (int i = 0; i < units; ++i) {
    const double p = (i + 0.5) / units;
    const double t = 1000.0 * std::pow(-std::log1p(-p), 1 / 1.5);
    sample.timed.push_back({t, i % 5 == 4 ? Observation::kSuspension : Observation::kFailure, 1});
  }
  return sample;
}

struct FamilyCase {
  const char* name;
  LocationScaleFamily family;
  LifetimeDistribution (*make)(double mu, double sigma);
};

const FamilyCase kFamilies[] = {
    {"normal",
     {kNormalLaw, TimeAxis::kTime, kNormalNoMaximum},
     [](double mu, double sigma) -> LifetimeDistribution {
       return NormalParameters{mu, sigma};
     }},
    {"gumbel",
     {kSmallestExtremeLaw, TimeAxis::kTime, kGumbelNoMaximum},
     [](double mu, double sigma) -> LifetimeDistribution {
       return GumbelParameters{mu, sigma};
     }},
    {"lognormal",
     {kNormalLaw, TimeAxis::kLogTime, kLognormalNoMaximum},
     [](double mu, double sigma) -> LifetimeDistribution {
       return LognormalParameters{mu, sigma};
     }},
};

// With many units the likelihood's sums must stay smooth to their last
// digits: a term added unit by unit that is the same for every unit (the
// Jacobian of each failure's density) gathers rounding in proportion to
// the units, and Newton's steps then wander on that noise instead of
// ending within the tolerance after a few steps.
TEST(LocationScaleFit, ManyUnitsEndInFewNewtonSteps) {
  const Sample sample = ManyUnits(200000);
  for (const FamilyCase& row : kFamilies) {
    const Result<LocationScaleFit> fit = FitLocationScale(sample, row.family);
    ASSERT_TRUE(fit) << row.name << ": " << fit.reason();
    EXPECT_EQ(fit->search.stop, SearchStop::kConverged) << row.name;
    EXPECT_LE(fit->search.steps, 8) << row.name << " " << fit->search.steps;
  }
}

// Each likelihood-ratio end on many units: the profile there (the best
// lnL over sigma, by a fine scan of the plain log-likelihood) is at the
// target, and the ends lie about the estimate.
TEST(LocationScaleFit, LikelihoodRatioEndsOfManyUnitsAreOnTheTarget) {
  const Sample sample = ManyUnits(20000);
  for (const FamilyCase& row : kFamilies) {
    const Result<LocationScaleFit> fit = FitLocationScale(sample, row.family);
    ASSERT_TRUE(fit) << row.name << ": " << fit.reason();
    const Result<LocationScaleRatioBounds> bounds =
        LocationScaleLikelihoodRatio(sample, row.family, *fit, 0.9);
    ASSERT_TRUE(bounds) << row.name << ": " << bounds.reason();
    const double best = LogLikelihood(sample, row.make(fit->mu, fit->sigma));
    const double target = best - math::ChiSquaredUpperQuantile(1, 0.1) / 2;
    for (const double mu : {bounds->mu.lower, bounds->mu.upper}) {
      const auto at = [&](double log_factor) {
        return LogLikelihood(sample, row.make(mu, fit->sigma * std::exp(log_factor)));
      };
      EXPECT_NEAR(at(testing::GoldenMaximum(at, -0.1, 0.1, 1e-10)), target, 1e-6)
          << row.name << " mu " << mu;
    }
    EXPECT_LT(bounds->mu.lower, fit->mu);
    EXPECT_GT(bounds->mu.upper, fit->mu);
    EXPECT_LT(bounds->sigma.lower, fit->sigma);
    EXPECT_GT(bounds->sigma.upper, fit->sigma);
  }
}

}  // namespace
}  // namespace fiab::analysis
