#include "analysis/fisher_bounds.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cassert>
#include <cmath>

#include "analysis/weibull_distribution.h"

namespace fiab::analysis {

namespace {

// The standard normal quantile for a two-sided level.
double TwoSidedNormalQuantile(double confidence) {
  assert(confidence > 0 && confidence < 1);
  return boost::math::quantile(boost::math::normal_distribution<double>(), (1 + confidence) / 2);
}

// exp(log_value -/+ z sd), the bounds of a positive quantity from those of its log.
Bounds FromLogScale(double log_value, double variance, double confidence) {
  const double half_width = TwoSidedNormalQuantile(confidence) * std::sqrt(std::max(0.0, variance));
  return {std::exp(log_value - half_width), std::exp(log_value + half_width)};
}

// The bounds of u = beta ln(t / eta), on which ln(-ln R) is linear.
Bounds UBounds(const WeibullMle& mle, double t, double confidence) {
  assert(t > 0);
  const double beta = mle.weibull.beta;
  const double u = beta * std::log(t / mle.weibull.eta);
  const LogCovariance& c = mle.covariance;
  // du/d(ln beta) = u, du/d(ln eta) = -beta.
  const double variance =
      u * u * c.var_log_beta + beta * beta * c.var_log_eta - 2 * u * beta * c.cov_log_beta_log_eta;
  const double half_width = TwoSidedNormalQuantile(confidence) * std::sqrt(std::max(0.0, variance));
  return {u - half_width, u + half_width};
}

}  // namespace

Bounds FisherBetaBounds(const WeibullMle& mle, double confidence) {
  return FromLogScale(std::log(mle.weibull.beta), mle.covariance.var_log_beta, confidence);
}

Bounds FisherEtaBounds(const WeibullMle& mle, double confidence) {
  return FromLogScale(std::log(mle.weibull.eta), mle.covariance.var_log_eta, confidence);
}

Bounds FisherBLifeBounds(const WeibullMle& mle, double failed_fraction, double confidence) {
  // ln t_p = ln eta + y_p / beta: d/d(ln eta) = 1, d/d(ln beta) = -y_p / beta.
  const double slope = -WeibullPlotY(failed_fraction) / mle.weibull.beta;
  const LogCovariance& c = mle.covariance;
  const double variance =
      c.var_log_eta + slope * slope * c.var_log_beta + 2 * slope * c.cov_log_beta_log_eta;
  return FromLogScale(std::log(WeibullQuantile(mle.weibull, failed_fraction)), variance,
                      confidence);
}

Bounds FisherReliabilityBounds(const WeibullMle& mle, double t, double confidence) {
  const Bounds u = UBounds(mle, t, confidence);
  return {std::exp(-std::exp(u.upper)), std::exp(-std::exp(u.lower))};
}

Bounds FisherUnreliabilityBounds(const WeibullMle& mle, double t, double confidence) {
  const Bounds u = UBounds(mle, t, confidence);
  return {FailedFractionFromPlotY(u.lower), FailedFractionFromPlotY(u.upper)};
}

}  // namespace fiab::analysis
