#include "analysis/exponential_fit.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <vector>

#include "analysis/log_likelihood.h"
#include "analysis_samples.h"

namespace fiab::analysis {
namespace {

using testing::Failures;
using testing::WithSuspensions;

// Each row: times, theta = T / r, and theta's bounds at C = 0.90 from
// chi-square quantiles as tables print them (six significant digits, so
// the bounds are compared at 1e-5 relative).
struct ChiSquareRow {
  Sample sample;
  double theta;
  double lower, upper;
};

TEST(FitExponential, TotalTimeOnTestAndChiSquareBounds) {
  const ChiSquareRow rows[] = {
      // complete: T = 100, r = 4, 8 degrees of freedom for both bounds
      {Failures({10, 20, 30, 40}), 25.0, 200.0 / 15.5073, 200.0 / 2.73264},
      // two suspended: T = 140, r = 3, 2r + 2 = 8 for the lower bound, 2r = 6 for the upper
      {WithSuspensions(Failures({10, 20, 30}), {40, 40}), 140.0 / 3.0, 280.0 / 15.5073,
       280.0 / 1.63538},
      // one failure, complete: 2 degrees of freedom
      {Failures({50}), 50.0, 100.0 / 5.99146, 100.0 / 0.102587},
  };
  for (const ChiSquareRow& row : rows) {
    const Result<ExponentialFit> fit = FitExponential(row.sample);
    ASSERT_TRUE(fit) << fit.reason();
    EXPECT_NEAR(fit->exponential.theta, row.theta, 1e-13 * row.theta);
    const ThetaBounds bounds = *ExponentialThetaBounds(row.sample, *fit, 0.90);
    EXPECT_EQ(bounds.method, ThetaBoundsMethod::kChiSquare);
    EXPECT_NEAR(bounds.theta.lower, row.lower, 1e-5 * row.lower) << row.theta;
    EXPECT_NEAR(bounds.theta.upper, row.upper, 1e-5 * row.upper) << row.theta;
  }
}

// A second method for the same bounds: chi-square(2k) at 2x is the
// regularised incomplete gamma P(k, x), so P(r, T/upper) = a/2 and
// P(r + 1, T/lower) = 1 - a/2 (P(r, .) with no unit suspended).
TEST(FitExponential, ChiSquareBoundsSolveTheIncompleteGamma) {
  const Sample censored = WithSuspensions(Failures({12, 30, 31, 77}), {90, 90, 90});
  const Sample complete = Failures({12, 30, 31, 77, 80, 95});
  for (const double confidence : {0.80, 0.90, 0.99}) {
    for (const Sample* sample : {&censored, &complete}) {
      const Result<ExponentialFit> fit = FitExponential(*sample);
      ASSERT_TRUE(fit);
      const double failures = sample == &censored ? 4.0 : 6.0;
      const double total = fit->exponential.theta * failures;
      const double a = 1.0 - confidence;
      const ThetaBounds bounds = *ExponentialThetaBounds(*sample, *fit, confidence);
      const double lower_shape = sample == &censored ? failures + 1.0 : failures;
      // Relative 1e-12: both sides are Boost's own inverses of each other.
      EXPECT_NEAR(boost::math::gamma_p(failures, total / bounds.theta.upper), a / 2.0, 1e-12);
      EXPECT_NEAR(boost::math::gamma_p(lower_shape, total / bounds.theta.lower), 1.0 - a / 2.0,
                  1e-12);
    }
  }
}

// ln L = -r ln theta - T / theta, which at theta = T / r is -r (ln theta + 1).
TEST(FitExponential, LogLikelihoodIsTheClosedForm) {
  const Sample sample = WithSuspensions(Failures({12, 30, 31, 77}), {90});
  const Result<ExponentialFit> fit = FitExponential(sample);
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->loglik, -4.0 * (std::log(240.0 / 4.0) + 1.0), 1e-12);
}

// Ten units inspected once at 100, four found failed: R(100) = 6/10 is the
// estimate, so theta = 100 / ln(10/6) exactly.
TEST(FitExponential, SingleInspectionHasTheClosedForm) {
  Sample sample;
  sample.intervals.push_back({0.0, 100.0, 4});
  sample.timed.push_back({100.0, Observation::kSuspension, 6});
  const Result<ExponentialFit> fit = FitExponential(sample);
  ASSERT_TRUE(fit) << fit.reason();
  EXPECT_NEAR(fit->exponential.theta, 100.0 / std::log(10.0 / 6.0), 1e-12 * 200.0);
}

// Very narrow intervals around each failure time behave as exact times:
// the estimate moves by about the relative width.
TEST(FitExponential, NarrowIntervalsMatchExactTimes) {
  const std::vector<double> times = {8, 15, 27, 41, 60, 88};
  Sample exact = WithSuspensions(Failures(times), {100, 100});
  Sample narrow = WithSuspensions(Sample{}, {100, 100});
  for (const double t : times) narrow.intervals.push_back({t * (1.0 - 1e-7), t, 1});
  const Result<ExponentialFit> a = FitExponential(exact);
  const Result<ExponentialFit> b = FitExponential(narrow);
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(b->exponential.theta, a->exponential.theta, 1e-6 * a->exponential.theta);
}

// The interval estimate against a second method: golden-section search of
// the log-likelihood over ln theta (converges to 1e-9 of the width).
TEST(FitExponential, IntervalEstimateIsTheLikelihoodMaximum) {
  Sample sample;
  sample.intervals = {{0, 50, 3}, {50, 100, 5}, {100, 200, 4}, {200, 400, 2}};
  sample.timed = {{120, Observation::kFailure, 1}, {400, Observation::kSuspension, 6}};
  const Result<ExponentialFit> fit = FitExponential(sample);
  ASSERT_TRUE(fit) << fit.reason();
  auto loglik = [&](double log_theta) {
    return LogLikelihood(sample, ExponentialParameters{std::exp(log_theta)});
  };
  double low = std::log(1.0);
  double high = std::log(1e5);
  const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
  while (high - low > 1e-11) {
    const double a = high - golden * (high - low);
    const double b = low + golden * (high - low);
    (loglik(a) < loglik(b) ? low : high) = loglik(a) < loglik(b) ? a : b;
  }
  EXPECT_NEAR(std::log(fit->exponential.theta), (low + high) / 2.0, 1e-7);
  EXPECT_NEAR(fit->loglik, loglik((low + high) / 2.0), 1e-9);
}

// With intervals the bounds are likelihood-ratio bounds: at each bound the
// log-likelihood is the maximum less half the chi-square(1) quantile.
TEST(FitExponential, IntervalBoundsSitOnTheLikelihoodLevel) {
  Sample sample;
  sample.intervals = {{0, 10, 2}, {10, 20, 3}, {20, 40, 1}};
  sample.timed = {{40, Observation::kSuspension, 4}};
  const Result<ExponentialFit> fit = FitExponential(sample);
  ASSERT_TRUE(fit);
  for (const double confidence : {0.80, 0.90, 0.95}) {
    const ThetaBounds bounds = *ExponentialThetaBounds(sample, *fit, confidence);
    EXPECT_EQ(bounds.method, ThetaBoundsMethod::kLikelihoodRatio);
    const double level =
        fit->loglik -
        boost::math::quantile(boost::math::chi_squared_distribution<double>(1.0), confidence) / 2.0;
    EXPECT_LT(bounds.theta.lower, fit->exponential.theta);
    EXPECT_GT(bounds.theta.upper, fit->exponential.theta);
    for (const double theta : {bounds.theta.lower, bounds.theta.upper}) {
      EXPECT_NEAR(LogLikelihood(sample, ExponentialParameters{theta}), level, 1e-9) << theta;
    }
  }
}

TEST(FitExponential, RefusesDataWithoutAnEstimate) {
  EXPECT_FALSE(FitExponential(WithSuspensions(Sample{}, {10, 20})));
  Sample from_zero;
  from_zero.intervals = {{0, 10, 3}, {0, 20, 1}};
  const Result<ExponentialFit> fit = FitExponential(from_zero);
  ASSERT_FALSE(fit);
  EXPECT_FALSE(fit.reason().empty());
}

// t_p = -theta ln(1 - p) and R(t) = exp(-t / theta) are monotone in theta,
// so their bounds are theta's bounds carried through.
TEST(ExponentialBounds, BLifeAndReliabilityFollowTheta) {
  const Bounds theta{80.0, 160.0};
  const Bounds b10 = ExponentialBLifeBounds(theta, 0.10);
  EXPECT_NEAR(b10.lower, -80.0 * std::log(0.9), 1e-12);
  EXPECT_NEAR(b10.upper, -160.0 * std::log(0.9), 1e-12);
  const Bounds r = ExponentialReliabilityBounds(theta, 100.0);
  EXPECT_NEAR(r.lower, std::exp(-100.0 / 80.0), 1e-15);
  EXPECT_NEAR(r.upper, std::exp(-100.0 / 160.0), 1e-15);
  const Bounds far = ExponentialReliabilityBounds(theta, 1e6);
  EXPECT_GE(far.lower, 0.0);
  EXPECT_LE(far.upper, 1.0);
}

}  // namespace
}  // namespace fiab::analysis
