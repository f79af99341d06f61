#include "analysis/lognormal_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/log_likelihood.h"
#include "analysis_samples.h"

namespace fiab::analysis {
namespace {

using testing::Failures;
using testing::WithSuspensions;

const std::vector<double> kTimes = {25, 43, 53, 65, 76, 86, 95, 115, 132, 150};

double MeanLog(const std::vector<double>& times) {
  double sum = 0.0;
  for (const double t : times) sum += std::log(t);
  return sum / static_cast<double>(times.size());
}

// Complete data: the closed form, and the information of a normal sample,
// Var mu = sigma^2 / n, Var sigma = sigma^2 / (2n), no covariance.
TEST(FitLognormal, CompleteDataIsTheMeanAndDeviationOfLogs) {
  const Result<LognormalFit> fit = FitLognormal(Failures(kTimes));
  ASSERT_TRUE(fit) << fit.reason();
  const double mu = MeanLog(kTimes);
  double squares = 0.0;
  for (const double t : kTimes) squares += (std::log(t) - mu) * (std::log(t) - mu);
  const double sigma = std::sqrt(squares / 10.0);  // divided by n, not n - 1
  EXPECT_NEAR(fit->lognormal.mu, mu, 1e-13);
  EXPECT_NEAR(fit->lognormal.sigma, sigma, 1e-13);
  EXPECT_NEAR(fit->covariance.var_mu, sigma * sigma / 10.0, 1e-12);
  EXPECT_NEAR(fit->covariance.var_sigma, sigma * sigma / 20.0, 1e-12);
  EXPECT_NEAR(fit->covariance.cov_mu_sigma, 0.0, 1e-12);
  EXPECT_NEAR(fit->loglik, LogLikelihood(Failures(kTimes), fit->lognormal), 1e-12);
}

// A unit removed just after the start adds ln R(t) ~ -1e-100: the Newton
// search must land on the closed form of the same failures.
TEST(FitLognormal, SearchAgreesWithTheClosedForm) {
  const Result<LognormalFit> closed = FitLognormal(Failures(kTimes));
  const Result<LognormalFit> searched = FitLognormal(WithSuspensions(Failures(kTimes), {1e-3}));
  ASSERT_TRUE(closed && searched) << searched.reason();
  EXPECT_NEAR(searched->lognormal.mu, closed->lognormal.mu, 1e-10);
  EXPECT_NEAR(searched->lognormal.sigma, closed->lognormal.sigma, 1e-10);
}

// Numerical derivatives of the plain log-likelihood, a second method: the
// gradient vanishes at the estimate and the covariance is the inverse of
// the negated Hessian (central differences, step 1e-4: error ~1e-7).
void ExpectMaximumWithItsCovariance(const Sample& sample) {
  const Result<LognormalFit> fit = FitLognormal(sample);
  ASSERT_TRUE(fit) << fit.reason();
  const double mu = fit->lognormal.mu;
  const double sigma = fit->lognormal.sigma;
  auto l = [&](double m, double s) { return LogLikelihood(sample, LognormalParameters{m, s}); };
  const double h = 1e-4;
  EXPECT_NEAR((l(mu + h, sigma) - l(mu - h, sigma)) / (2 * h), 0.0, 1e-6);
  EXPECT_NEAR((l(mu, sigma + h) - l(mu, sigma - h)) / (2 * h), 0.0, 1e-6);
  const double l0 = l(mu, sigma);
  const double h_mm = (l(mu + h, sigma) - 2 * l0 + l(mu - h, sigma)) / (h * h);
  const double h_ss = (l(mu, sigma + h) - 2 * l0 + l(mu, sigma - h)) / (h * h);
  const double h_ms =
      (l(mu + h, sigma + h) - l(mu + h, sigma - h) - l(mu - h, sigma + h) + l(mu - h, sigma - h)) /
      (4 * h * h);
  const double det = h_mm * h_ss - h_ms * h_ms;
  EXPECT_NEAR(fit->covariance.var_mu, -h_ss / det, 1e-4 * (-h_ss / det));
  EXPECT_NEAR(fit->covariance.var_sigma, -h_mm / det, 1e-4 * (-h_mm / det));
  EXPECT_NEAR(fit->covariance.cov_mu_sigma, h_ms / det, 1e-4 * std::fabs(-h_ss / det));
}

TEST(FitLognormal, CensoredEstimateIsTheLikelihoodMaximum) {
  ExpectMaximumWithItsCovariance(WithSuspensions(Failures({25, 43, 53, 65, 76}), {50, 80, 80, 80}));
  Sample grouped;
  grouped.intervals = {{0, 40, 2}, {40, 80, 5}, {80, 160, 6}, {160, 320, 2}};
  grouped.timed = {{320, Observation::kSuspension, 5}};
  ExpectMaximumWithItsCovariance(grouped);
  Sample mixed = WithSuspensions(Failures({12, 19, 30}), {35, 35});
  mixed.intervals = {{30, 60, 2}, {60, 120, 1}};
  ExpectMaximumWithItsCovariance(mixed);
}

TEST(FitLognormal, NarrowIntervalsMatchExactTimes) {
  const Sample exact = WithSuspensions(Failures(kTimes), {160, 160});
  Sample narrow = WithSuspensions(Sample{}, {160, 160});
  for (const double t : kTimes) narrow.intervals.push_back({t * (1.0 - 1e-7), t, 1});
  const Result<LognormalFit> a = FitLognormal(exact);
  const Result<LognormalFit> b = FitLognormal(narrow);
  ASSERT_TRUE(a && b) << b.reason();
  EXPECT_NEAR(b->lognormal.mu, a->lognormal.mu, 1e-6);
  EXPECT_NEAR(b->lognormal.sigma, a->lognormal.sigma, 1e-6);
}

TEST(FitLognormal, RefusesDataWithoutAnEstimate) {
  Sample all_at_zero_start;
  all_at_zero_start.intervals = {{0, 100, 7}};
  const Sample rows[] = {
      WithSuspensions(Sample{}, {10, 20}),            // every unit suspended
      WithSuspensions(Failures({30, 30, 30}), {10}),  // one distinct failure time
      all_at_zero_start,                              // supremum at mu -> -infinity
  };
  for (const Sample& sample : rows) {
    const Result<LognormalFit> fit = FitLognormal(sample);
    EXPECT_FALSE(fit);
    EXPECT_FALSE(fit.reason().empty());
  }
}

// Bounds contain the estimate and R(t)'s stay in [0, 1] far out in both
// tails; B-life bounds contain the quantile.
TEST(LognormalBounds, ContainTheEstimateAndStayInRange) {
  const Result<LognormalFit> fit = FitLognormal(WithSuspensions(Failures(kTimes), {150, 150}));
  ASSERT_TRUE(fit);
  const Bounds mu = LognormalMuBounds(*fit, 0.9);
  EXPECT_LT(mu.lower, fit->lognormal.mu);
  EXPECT_GT(mu.upper, fit->lognormal.mu);
  const Bounds sigma = LognormalSigmaBounds(*fit, 0.9);
  EXPECT_GT(sigma.lower, 0.0);
  EXPECT_NEAR(sigma.lower * sigma.upper, fit->lognormal.sigma * fit->lognormal.sigma, 1e-12);
  for (const double t : {1e-6, 1.0, 80.0, 1e4, 1e12}) {
    const Bounds r = LognormalReliabilityBounds(*fit, t, 0.95);
    const double estimate = std::exp(LogSurvival(fit->lognormal, t));
    EXPECT_GE(r.lower, 0.0);
    EXPECT_LE(r.upper, 1.0);
    EXPECT_LE(r.lower, estimate) << t;
    EXPECT_GE(r.upper, estimate) << t;
  }
  const Bounds b10 = LognormalBLifeBounds(*fit, 0.10, 0.9);
  const double b10_estimate = Quantile(fit->lognormal, 0.10);
  EXPECT_LT(b10.lower, b10_estimate);
  EXPECT_GT(b10.upper, b10_estimate);
  EXPECT_NEAR(FailedFraction(fit->lognormal, b10_estimate), 0.10, 1e-14);
}

}  // namespace
}  // namespace fiab::analysis
