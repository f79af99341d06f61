#include "analysis/fisher_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis_samples.h"
#include "brute_force_likelihood.h"

namespace fiab::analysis {
namespace {

using testing::BruteForceLogLikelihood;
using testing::Failures;
using testing::WithSuspensions;

WeibullMle CensoredFit() {
  const Result<WeibullMle> mle = FitWeibullMle(
      WithSuspensions(Failures({315, 487, 512, 660, 753, 848}), {386, 509, 613, 725, 811, 872}));
  EXPECT_TRUE(mle);
  return *mle;
}

WeibullMle GroupedFit() {
  const Result<WeibullMle> mle =
      FitWeibullMle(Sample{{{400, Observation::kSuspension, 9}},
                           {{0, 100, 3}, {100, 200, 7}, {200, 300, 6}, {300, 400, 4}}});
  EXPECT_TRUE(mle);
  return *mle;
}

// The covariance is the inverse of the negative Hessian of ln L in (ln beta,
// ln eta): here that Hessian comes from second differences of the brute-force
// likelihood (h = 1e-4: truncation and rounding below 1e-6 relative), is
// inverted, and must match the analytic one.
TEST(FisherBounds, CovarianceInvertsANumericalHessian) {
  const Sample censored =
      WithSuspensions(Failures({315, 487, 512, 660, 753, 848}), {386, 509, 613, 725, 811, 872});
  const Sample grouped{{{400, Observation::kSuspension, 9}},
                       {{0, 100, 3}, {100, 200, 7}, {200, 300, 6}, {300, 400, 4}}};
  for (const Sample& sample : {censored, grouped}) {
    const Result<WeibullMle> mle = FitWeibullMle(sample);
    ASSERT_TRUE(mle);
    const double b = mle->weibull.beta, e = mle->weibull.eta, h = 1e-4;
    const auto f = [&](double db, double de) {
      return BruteForceLogLikelihood(sample, b * std::exp(db), e * std::exp(de));
    };
    const double f0 = f(0, 0);
    const double i_bb = -(f(h, 0) - 2 * f0 + f(-h, 0)) / (h * h);
    const double i_ee = -(f(0, h) - 2 * f0 + f(0, -h)) / (h * h);
    const double i_be = -(f(h, h) - f(h, -h) - f(-h, h) + f(-h, -h)) / (4 * h * h);
    const double det = i_bb * i_ee - i_be * i_be;
    const LogCovariance& c = mle->covariance;
    EXPECT_NEAR(i_ee / det, c.var_log_beta, 1e-6 * c.var_log_beta);
    EXPECT_NEAR(i_bb / det, c.var_log_eta, 1e-6 * c.var_log_eta);
    EXPECT_NEAR(-i_be / det, c.cov_log_beta_log_eta,
                1e-6 * std::sqrt(c.var_log_beta * c.var_log_eta));
  }
}

// Each row: a two-sided level and the standard normal quantile at
// (1 + C) / 2, to the 16 digits of the tables; the half width of ln beta's
// and ln eta's bounds is that quantile times the standard deviation.
struct QuantileCase {
  double confidence, z;
};

TEST(FisherBounds, LogScaleHalfWidthIsTheTwoSidedNormalQuantile) {
  const WeibullMle mle = CensoredFit();
  const QuantileCase rows[] = {
      {0.80, 1.2815515655446004},
      {0.90, 1.6448536269514722},
      {0.95, 1.9599639845400540},
      {0.99, 2.5758293035489004},
  };
  for (const QuantileCase& row : rows) {
    SCOPED_TRACE(row.confidence);
    const Bounds beta = FisherBetaBounds(mle, row.confidence);
    const Bounds eta = FisherEtaBounds(mle, row.confidence);
    const double sd_beta = std::sqrt(mle.covariance.var_log_beta);
    const double sd_eta = std::sqrt(mle.covariance.var_log_eta);
    EXPECT_NEAR(row.z * sd_beta, std::log(beta.upper / mle.weibull.beta), 1e-13);
    EXPECT_NEAR(row.z * sd_beta, std::log(mle.weibull.beta / beta.lower), 1e-13);
    EXPECT_NEAR(row.z * sd_eta, std::log(eta.upper / mle.weibull.eta), 1e-13);
    EXPECT_NEAR(row.z * sd_eta, std::log(mle.weibull.eta / eta.lower), 1e-13);
  }
}

// The variance of g(ln beta, ln eta) by the delta method with the gradient
// taken by central differences: a second method for the analytic gradients
// of ln t_p and of u.
template <typename Function>
double NumericalDeltaVariance(const WeibullMle& mle, Function g) {
  const double h = 1e-6;
  const double lb = std::log(mle.weibull.beta), le = std::log(mle.weibull.eta);
  const double d_b = (g(lb + h, le) - g(lb - h, le)) / (2 * h);
  const double d_e = (g(lb, le + h) - g(lb, le - h)) / (2 * h);
  const LogCovariance& c = mle.covariance;
  return d_b * d_b * c.var_log_beta + d_e * d_e * c.var_log_eta +
         2 * d_b * d_e * c.cov_log_beta_log_eta;
}

constexpr double kZ90 = 1.6448536269514722;

TEST(FisherBounds, BLivesByTheDeltaMethodOnTheLogTime) {
  for (const WeibullMle& mle : {CensoredFit(), GroupedFit()}) {
    for (double p : {0.001, 0.1, 0.5, 0.9}) {
      SCOPED_TRACE(p);
      const double variance = NumericalDeltaVariance(mle, [&](double lb, double le) {
        return std::log(WeibullQuantile({std::exp(lb), std::exp(le)}, p));
      });
      const Bounds bounds = FisherBLifeBounds(mle, p, 0.90);
      const double t_p = WeibullQuantile(mle.weibull, p);
      // Central differences of a smooth function at h = 1e-6: 1e-8 relative.
      EXPECT_NEAR(kZ90 * std::sqrt(variance), std::log(t_p / bounds.lower), 1e-8);
      EXPECT_NEAR(kZ90 * std::sqrt(variance), std::log(bounds.upper / t_p), 1e-8);
    }
    // At F = 1 - 1/e the B-life is eta itself.
    const Bounds at_eta = FisherBLifeBounds(mle, -std::expm1(-1.0), 0.90);
    const Bounds eta = FisherEtaBounds(mle, 0.90);
    EXPECT_NEAR(eta.lower, at_eta.lower, 1e-12 * eta.lower);
    EXPECT_NEAR(eta.upper, at_eta.upper, 1e-12 * eta.upper);
  }
}

TEST(FisherBounds, ReliabilityBoundsComeFromBoundsOnU) {
  const WeibullMle mle = CensoredFit();
  for (double t : {100.0, 500.0, 800.0, 1500.0}) {
    SCOPED_TRACE(t);
    const double variance = NumericalDeltaVariance(
        mle, [&](double lb, double le) { return std::exp(lb) * (std::log(t) - le); });
    const double u = mle.weibull.beta * std::log(t / mle.weibull.eta);
    const Bounds r = FisherReliabilityBounds(mle, t, 0.90);
    EXPECT_NEAR(u + kZ90 * std::sqrt(variance), std::log(-std::log(r.lower)), 1e-7);
    EXPECT_NEAR(u - kZ90 * std::sqrt(variance), std::log(-std::log(r.upper)), 1e-7);
    const double reliability = testing::WeibullSurvival(mle.weibull.beta, mle.weibull.eta, t);
    EXPECT_LT(r.lower, reliability);
    EXPECT_GT(r.upper, reliability);
    // The band of F is the same interval seen from the other side.
    const Bounds f = FisherUnreliabilityBounds(mle, t, 0.90);
    EXPECT_NEAR(1 - r.upper, f.lower, 1e-15);
    EXPECT_NEAR(1 - r.lower, f.upper, 1e-15);
  }
}

// However far t goes, R(t)'s bounds stay ordered within [0, 1] and are never
// NaN; the band widens towards the ends of the data.
TEST(FisherBounds, ReliabilityBoundsNeverLeaveTheUnitInterval) {
  for (const WeibullMle& mle : {CensoredFit(), GroupedFit()}) {
    for (double t : {1e-300, 1e-30, 1e-3, 1.0, 1e3, 1e6, 1e30, 1e300, 1.7e308}) {
      SCOPED_TRACE(t);
      for (double confidence : {0.5, 0.9, 0.999999}) {
        const Bounds r = FisherReliabilityBounds(mle, t, confidence);
        EXPECT_GE(r.lower, 0.0);
        EXPECT_LE(r.upper, 1.0);
        EXPECT_LE(r.lower, r.upper);
        const Bounds f = FisherUnreliabilityBounds(mle, t, confidence);
        EXPECT_GE(f.lower, 0.0);
        EXPECT_LE(f.upper, 1.0);
        EXPECT_LE(f.lower, f.upper);
      }
    }
  }
}

}  // namespace
}  // namespace fiab::analysis
