/*
 * Checks the log-likelihood of log-times, and its derivatives in the location mu and s = ln sigma,
 * for two families on one mixed sample. Values are compared with separate calculations: a
 * brute-force Weibull likelihood and a lognormal one written out here. The derivatives are
 * compared with differences of Evaluate's own results, second derivatives against first ones and
 * first ones against the value, so the value test anchors the whole chain.
 */
#include "analysis/log_time_likelihood.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/brute_force_likelihood.h"

namespace fiab::analysis {
namespace {

// Every kind of unit: exact failures (one repeated), suspensions, an
// interval and a left-censored one (from 0).
Sample MixedSample() {
  Sample sample;
  sample.timed.push_back({3.0, Observation::kFailure, 1});
  sample.timed.push_back({7.5, Observation::kFailure, 2});
  sample.timed.push_back({12.0, Observation::kFailure, 1});
  sample.timed.push_back({9.0, Observation::kSuspension, 3});
  sample.timed.push_back({20.0, Observation::kSuspension, 1});
  sample.intervals.push_back({4.0, 6.0, 2});
  sample.intervals.push_back({0.0, 2.5, 1});
  return sample;
}

// The lognormal log-likelihood written out from its definition.
double DirectLognormalLoglik(const Sample& sample, double mu, double sigma) {
  const auto cdf = [&](double t) {
    return 0.5 * std::erfc(-(std::log(t) - mu) / sigma / std::sqrt(2.0));
  };
  double total = 0;
  for (const TimedUnits& units : sample.timed) {
    const double z = (std::log(units.time) - mu) / sigma;
    // The time inside the logarithm turns the density of ln t into that of t. Dropping it would
    // shift the total by a constant, which the derivative test could not notice.
    const double term = units.observation == Observation::kFailure
                            ? -0.5 * z * z - std::log(sigma * units.time * std::sqrt(2 * M_PI))
                            : std::log(1 - cdf(units.time));
    total += units.count * term;
  }
  for (const IntervalUnits& units : sample.intervals) {
    // A start of 0 takes nothing off, so the unit in (0, 2.5) contributes ln F(2.5).
    total += units.count * std::log(cdf(units.end) - (units.start > 0 ? cdf(units.start) : 0));
  }
  return total;
}

// s is ln sigma, so every real s gives a positive sigma.
struct Point2 {
  double mu, s;
};

TEST(LogTimeLikelihood, ValueIsTheLikelihoodOfItsDefinition) {
  const Sample sample = MixedSample();
  const LogTimeLikelihood weibull(sample, LogTimeFamily::kSmallestExtremeValue);
  const LogTimeLikelihood lognormal(sample, LogTimeFamily::kNormal);
  for (const Point2 at : {Point2{2.0, -0.4}, Point2{1.5, 0.3}, Point2{3.0, 0.0}}) {
    const double sigma = std::exp(at.s);
    EXPECT_NEAR(weibull.Evaluate(at.mu, at.s).value,
                testing::BruteForceLogLikelihood(sample, 1 / sigma, std::exp(at.mu)), 1e-10);
    EXPECT_NEAR(lognormal.Evaluate(at.mu, at.s).value, DirectLognormalLoglik(sample, at.mu, sigma),
                1e-10);
  }
}

// Central differences of the value and of the first derivatives; step 1e-5
// leaves errors near 1e-9 against values of order 10.
TEST(LogTimeLikelihood, DerivativesMatchNumericalOnes) {
  const Sample sample = MixedSample();
  constexpr double h = 1e-5;
  for (const LogTimeFamily family :
       {LogTimeFamily::kSmallestExtremeValue, LogTimeFamily::kNormal}) {
    const LogTimeLikelihood likelihood(sample, family);
    for (const Point2 at : {Point2{2.0, -0.4}, Point2{1.5, 0.3}, Point2{2.6, -1.0}}) {
      const LocationScaleTerms t = likelihood.Evaluate(at.mu, at.s);
      const LocationScaleTerms mu_up = likelihood.Evaluate(at.mu + h, at.s);
      const LocationScaleTerms mu_down = likelihood.Evaluate(at.mu - h, at.s);
      const LocationScaleTerms s_up = likelihood.Evaluate(at.mu, at.s + h);
      const LocationScaleTerms s_down = likelihood.Evaluate(at.mu, at.s - h);
      // Scaled by the curvature, since the derivatives and their rounding errors grow with it.
      const double tolerance = 1e-5 * (1 + std::fabs(t.d_mu_mu) + std::fabs(t.d_s_s));
      EXPECT_NEAR(t.d_mu, (mu_up.value - mu_down.value) / (2 * h), tolerance);
      EXPECT_NEAR(t.d_s, (s_up.value - s_down.value) / (2 * h), tolerance);
      EXPECT_NEAR(t.d_mu_mu, (mu_up.d_mu - mu_down.d_mu) / (2 * h), tolerance);
      // The mixed derivative is checked from both sides, d_mu along s and then d_s along mu, so
      // the two first derivatives must agree with each other too.
      EXPECT_NEAR(t.d_mu_s, (s_up.d_mu - s_down.d_mu) / (2 * h), tolerance);
      EXPECT_NEAR(t.d_mu_s, (mu_up.d_s - mu_down.d_s) / (2 * h), tolerance);
      EXPECT_NEAR(t.d_s_s, (s_up.d_s - s_down.d_s) / (2 * h), tolerance);
    }
  }
}

}  // namespace
}  // namespace fiab::analysis
