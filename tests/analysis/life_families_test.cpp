#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/life_families.h"
#include "analysis/log_likelihood.h"
#include "analysis/math_policy.h"
#include "brute_force_likelihood.h"

namespace fiab::analysis {
namespace {

// Failures, suspensions and an interval, as a field test gives them.
Sample MixedSample() {
  Sample sample;
  for (const double t : {31.0, 47.0, 62.0, 75.0, 88.0, 104.0, 121.0, 150.0}) {
    sample.timed.push_back({t, Observation::kFailure, 1});
  }
  sample.timed.push_back({130.0, Observation::kSuspension, 3});
  sample.intervals.push_back({40.0, 70.0, 2});
  return sample;
}

// lnL of the family at `parameters`, straight from the shared definition.
double LogLikelihoodAt(const FamilyRow& row, const ModelFit& fit, std::vector<double> parameters) {
  ModelFit moved = fit;
  moved.parameters = parameters;
  const auto make = [&]() -> LifetimeDistribution {
    switch (row.distribution) {
      case Distribution::kNormal:
        return NormalParameters{parameters[0], parameters[1]};
      case Distribution::kGumbel:
        return GumbelParameters{parameters[0], parameters[1]};
      case Distribution::kLoglogistic:
        return LoglogisticParameters{parameters[0], parameters[1]};
      default:
        return GammaParameters{parameters[0], parameters[1]};
    }
  };
  return LogLikelihood(MixedSample(), make());
}

class FamilyFitTest : public ::testing::TestWithParam<Distribution> {};

// The reported point is the largest lnL around it, its covariance is the
// inverse of the numerical Hessian of lnL there, and each likelihood-ratio
// bound lies where 2 (lnL_max - profile) is the chi-square(1) quantile.
TEST_P(FamilyFitTest, AgreesWithTheLikelihoodComputedApart) {
  const FamilyRow* row = FindFamily(GetParam());
  ASSERT_NE(row, nullptr);
  const Sample sample = MixedSample();
  const Result<FamilyFit> fit = row->fit(sample, 0.9);
  ASSERT_TRUE(fit) << fit.reason();
  const ModelFit& model = fit->model;
  const std::vector<double> p = model.parameters;
  const double best = LogLikelihoodAt(*row, model, p);
  EXPECT_NEAR(best, model.loglik, 1e-9);
  for (std::size_t i = 0; i < 2; ++i) {
    for (const double step : {-1e-4, 1e-4}) {
      std::vector<double> q = p;
      q[i] *= 1 + step;
      EXPECT_LT(LogLikelihoodAt(*row, model, q), best) << i << " " << step;
    }
  }
  // The Hessian by central differences, inverted.
  double h[2][2];
  const double d[2] = {1e-4 * std::fabs(p[0]), 1e-4 * std::fabs(p[1])};
  for (std::size_t i = 0; i < 2; ++i) {
    for (std::size_t j = 0; j < 2; ++j) {
      const auto at = [&](double si, double sj) {
        std::vector<double> q = p;
        q[i] += si * d[i];
        q[j] += sj * d[j];
        return LogLikelihoodAt(*row, model, q);
      };
      h[i][j] = (at(1, 1) - at(1, -1) - at(-1, 1) + at(-1, -1)) / (4 * d[i] * d[j]);
    }
  }
  const double det = h[0][0] * h[1][1] - h[0][1] * h[1][0];
  const double inverse[4] = {-h[1][1] / det, h[0][1] / det, h[1][0] / det, -h[0][0] / det};
  ASSERT_EQ(model.covariance.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(model.covariance[k], inverse[k], 1e-4 * std::fabs(inverse[k]) + 1e-10) << k;
  }
  // Each likelihood-ratio end: the profile there (the best lnL over the
  // other parameter, by a fine scan) is at the target.
  ASSERT_TRUE(fit->likelihood_ratio) << fit->likelihood_ratio_missing;
  const double target = best - math::ChiSquaredUpperQuantile(1, 0.1) / 2;
  for (std::size_t i = 0; i < 2; ++i) {
    for (const double end : {(*fit->likelihood_ratio)[i].lower, (*fit->likelihood_ratio)[i].upper}) {
      const std::size_t other = 1 - i;
      std::vector<double> q = p;
      q[i] = end;
      const auto at = [&](double log_factor) {
        q[other] = p[other] * std::exp(log_factor);
        return LogLikelihoodAt(*row, model, q);
      };
      const double profile = at(testing::GoldenMaximum(at, -3, 3, 1e-10));
      EXPECT_NEAR(profile, target, 1e-5) << i << " " << end;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, FamilyFitTest,
                         ::testing::Values(Distribution::kNormal, Distribution::kGumbel,
                                           Distribution::kLoglogistic, Distribution::kGamma));

// Far in the gamma law's lower tail R(t) rounds to 1, and ln(-ln R) is
// taken from ln P instead: the bounds there are finite and just below 1.
TEST(FamilyBounds, GammaReliabilityBoundsStayFiniteWhereRRoundsToOne) {
  const Result<FamilyFit> fit = kGammaRow.fit(MixedSample(), 0.9);
  ASSERT_TRUE(fit) << fit.reason();
  for (const double t : {1e-6, 1e-3, 0.1}) {
    const Bounds bounds = FamilyReliabilityBounds(kGammaRow, fit->model, t, 0.9);
    EXPECT_TRUE(std::isfinite(bounds.lower) && std::isfinite(bounds.upper)) << t;
    EXPECT_LE(bounds.lower, bounds.upper) << t;
    EXPECT_LE(bounds.upper, 1.0) << t;
    EXPECT_GT(bounds.lower, 0.99) << t;
  }
}

// Data a family cannot be fitted to give its reason.
TEST(FamilyRefusals, OneDistinctTimeIsNoGammaFit) {
  Sample sample;
  sample.timed.push_back({50.0, Observation::kFailure, 4});
  sample.timed.push_back({80.0, Observation::kSuspension, 1});
  const Result<FamilyFit> fit = FindFamily(Distribution::kGamma)->fit(sample, 0.9);
  ASSERT_FALSE(fit);
  EXPECT_NE(fit.reason().find("gamma"), std::string::npos);
}

}  // namespace
}  // namespace fiab::analysis
