#include "analysis/fisher_bounds.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "analysis/weibull_distribution.h"

namespace fiab::analysis {

namespace {

// The bounds of u = beta ln(t / eta), on which ln(-ln R) is linear.
Bounds UBounds(const WeibullMle& mle, double t, double confidence) {
  assert(t > 0);
  const double beta = mle.weibull.beta;
  // t / eta may underflow or overflow where its logarithm does not.
  const double ratio = t / mle.weibull.eta;
  const double log_ratio = ratio >= std::numeric_limits<double>::min() && std::isfinite(ratio)
                               ? std::log(ratio)
                               : std::log(t) - std::log(mle.weibull.eta);
  const double u = beta * log_ratio;
  const LogCovariance& c = mle.covariance;
  // du/d(ln beta) = u, du/d(ln eta) = -beta.
  const double variance =
      u * u * c.var_log_beta + beta * beta * c.var_log_eta - 2 * u * beta * c.cov_log_beta_log_eta;
  return NormalBounds(u, variance, confidence);
}

}  // namespace

Bounds FisherBetaBounds(const WeibullMle& mle, double confidence) {
  return NormalBoundsOnLogScale(std::log(mle.weibull.beta), mle.covariance.var_log_beta,
                                confidence);
}

Bounds FisherEtaBounds(const WeibullMle& mle, double confidence) {
  return NormalBoundsOnLogScale(std::log(mle.weibull.eta), mle.covariance.var_log_eta, confidence);
}

Bounds FisherBLifeBounds(const WeibullMle& mle, double failed_fraction, double confidence) {
  // ln t_p = ln eta + y_p / beta: d/d(ln eta) = 1, d/d(ln beta) = -y_p / beta.
  const double slope = -WeibullPlotY(failed_fraction) / mle.weibull.beta;
  const LogCovariance& c = mle.covariance;
  const double variance =
      c.var_log_eta + slope * slope * c.var_log_beta + 2 * slope * c.cov_log_beta_log_eta;
  return NormalBoundsOnLogScale(std::log(WeibullQuantile(mle.weibull, failed_fraction)), variance,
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
