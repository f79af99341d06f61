#include "analysis/location_scale_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "analysis/log_likelihood.h"
#include "analysis/math_policy.h"
#include "analysis/refusals.h"
#include "analysis/screening_sample.h"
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
    {"loglogistic",
     {kLogisticLaw, TimeAxis::kLogTime, kLoglogisticNoMaximum},
     [](double mu, double sigma) -> LifetimeDistribution {
       return LoglogisticParameters{std::exp(mu), 1 / sigma};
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

// The same units twice: as 16 rows of one unit each, shuffled, a sample
// large enough to be screened, and as one row of 16 units each, which is
// searched on all the data at once.
constexpr std::uint32_t kRowsPerUnit = 16;
constexpr int kUnits = static_cast<int>(kScreenedFrom / kRowsPerUnit);

Sample OneUnitARow(const Sample& grouped) {
  Sample rows;
  for (const TimedUnits& units : grouped.timed) {
    for (std::uint32_t k = 0; k < kRowsPerUnit; ++k)
      rows.timed.push_back({units.time, units.observation, 1});
  }
  // Shuffled, so that the rows a screening sample takes are not evenly spread.
  std::mt19937 random(20261225);
  std::shuffle(rows.timed.begin(), rows.timed.end(), random);
  return rows;
}

Sample GroupedUnits() {
  Sample grouped = ManyUnits(kUnits);
  for (TimedUnits& units : grouped.timed) units.count = kRowsPerUnit;
  return grouped;
}

double Relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// The parameters agree to a few parts in 1e9: the sum of lnL over 2^16
// rows of one unit is rounded at about 1e-14 of its size, and a step
// nearer the top than that is no longer seen to climb.
TEST(LocationScaleFit, ScreenedSampleReachesTheMaximumOfTheSameUnitsGrouped) {
  const Sample grouped = GroupedUnits();
  const Sample rows = OneUnitARow(grouped);
  ASSERT_TRUE(ScreeningSample(rows));
  ASSERT_FALSE(ScreeningSample(grouped));
  for (const FamilyCase& row : kFamilies) {
    const Result<LocationScaleFitWithBounds> screened =
        FitLocationScaleWithBounds(rows, row.family, 0.9);
    const Result<LocationScaleFitWithBounds> whole =
        FitLocationScaleWithBounds(grouped, row.family, 0.9);
    ASSERT_TRUE(screened && whole) << row.name;
    const LocationScaleFit& a = screened->fit;
    const LocationScaleFit& b = whole->fit;
    EXPECT_EQ(a.search.stop, SearchStop::kConverged) << row.name;
    EXPECT_LT(Relative(a.mu, b.mu), 1e-8) << row.name;
    EXPECT_LT(Relative(a.sigma, b.sigma), 1e-8) << row.name;
    EXPECT_LT(Relative(LogLikelihood(rows, row.make(a.mu, a.sigma)),
                       LogLikelihood(grouped, row.make(b.mu, b.sigma))),
              1e-12)
        << row.name;
    EXPECT_LT(Relative(a.covariance.var_mu, b.covariance.var_mu), 1e-7) << row.name;
    EXPECT_LT(Relative(a.covariance.var_sigma, b.covariance.var_sigma), 1e-7) << row.name;
    EXPECT_LT(Relative(a.covariance.cov_mu_sigma, b.covariance.cov_mu_sigma), 1e-6) << row.name;
    ASSERT_TRUE(screened->likelihood_ratio && whole->likelihood_ratio) << row.name;
    const LocationScaleRatioBounds& lr_a = *screened->likelihood_ratio;
    const LocationScaleRatioBounds& lr_b = *whole->likelihood_ratio;
    EXPECT_LT(Relative(lr_a.mu.lower, lr_b.mu.lower), 1e-8) << row.name;
    EXPECT_LT(Relative(lr_a.mu.upper, lr_b.mu.upper), 1e-8) << row.name;
    EXPECT_LT(Relative(lr_a.sigma.lower, lr_b.sigma.lower), 1e-8) << row.name;
    EXPECT_LT(Relative(lr_a.sigma.upper, lr_b.sigma.upper), 1e-8) << row.name;
  }
}

// The fit with its bounds on one reading of the data gives exactly what
// the two functions give one after the other.
TEST(LocationScaleFit, FitWithBoundsIsTheFitThenItsBounds) {
  const Sample sample = ManyUnits(500);
  for (const FamilyCase& row : kFamilies) {
    const Result<LocationScaleFitWithBounds> both =
        FitLocationScaleWithBounds(sample, row.family, 0.95);
    const Result<LocationScaleFit> fit = FitLocationScale(sample, row.family);
    ASSERT_TRUE(both && fit) << row.name;
    const Result<LocationScaleRatioBounds> bounds =
        LocationScaleLikelihoodRatio(sample, row.family, *fit, 0.95);
    ASSERT_TRUE(both->likelihood_ratio && bounds) << row.name;
    EXPECT_EQ(both->fit.mu, fit->mu) << row.name;
    EXPECT_EQ(both->fit.sigma, fit->sigma) << row.name;
    EXPECT_EQ(both->fit.covariance.var_mu, fit->covariance.var_mu) << row.name;
    EXPECT_EQ(both->fit.covariance.cov_mu_sigma, fit->covariance.cov_mu_sigma) << row.name;
    EXPECT_EQ(both->likelihood_ratio->mu.lower, bounds->mu.lower) << row.name;
    EXPECT_EQ(both->likelihood_ratio->mu.upper, bounds->mu.upper) << row.name;
    EXPECT_EQ(both->likelihood_ratio->sigma.lower, bounds->sigma.lower) << row.name;
    EXPECT_EQ(both->likelihood_ratio->sigma.upper, bounds->sigma.upper) << row.name;
  }
  // A refused confidence is the bounds' refusal, the fit still found.
  const Result<LocationScaleFitWithBounds> refused =
      FitLocationScaleWithBounds(sample, kFamilies[0].family, 1.5);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->likelihood_ratio);
}

}  // namespace
}  // namespace fiab::analysis
