/*
 * Fits a normal law to ln t by maximum likelihood and turns the fit into confidence bounds.
 * FitLognormal first refuses samples that cannot give an estimate, then takes a closed form or the
 * shared search; both routes fill one LocationScaleFit, from which the result is built. The bound
 * functions read only that result, never the sample, so they need a successful fit.
 */
#include "analysis/lognormal_fit.h"

#include <algorithm>
#include <cmath>

#include "analysis/input_checks.h"
#include "analysis/location_scale_fit.h"
#include "analysis/log_likelihood.h"
#include "analysis/math_policy.h"
#include "analysis/normal_tails.h"
#include "analysis/refusals.h"
#include "analysis/unit_counts.h"

namespace fiab::analysis {
namespace {

// An empty sample passes too, since all_of is true on an empty list; FitLognormal therefore checks
// for failures before the closed form divides by n.
bool IsComplete(const Sample& sample) {
  return sample.intervals.empty() &&
         std::all_of(sample.timed.begin(), sample.timed.end(), [](const TimedUnits& units) {
           return units.observation == Observation::kFailure;
         });
}

// The closed form of complete data: the mean and the standard deviation
// (over n) of ln t.
LognormalParameters MeanAndDeviationOfLogs(const Sample& sample) {
  double n = 0.0, sum = 0.0;
  for (const TimedUnits& units : sample.timed) {
    n += units.count;
    sum += units.count * std::log(units.time);
  }
  const double mean = sum / n;
  // Counts weigh each square: single failures at t = 1 and t = e^2 have logs 0 and 2, mean 1,
  // squares 2, so sigma = sqrt(2 / 2) = 1.
  double squares = 0.0;
  for (const TimedUnits& units : sample.timed) {
    const double deviation = std::log(units.time) - mean;
    squares += units.count * deviation * deviation;
  }
  return {mean, std::sqrt(squares / n)};
}

}  // namespace

constinit const LocationScaleFamily kLognormalFamily{kNormalLaw, TimeAxis::kLogTime,
                                                     kLognormalNoMaximum};

Result<LognormalFit> FitLognormal(const Sample& sample) {
  if (Status checked = CheckSample(sample); !checked) return checked.refusal();
  if (CountUnits(sample).failures() == 0) return Refusal{kAllSuspended};
  // Failures all at one time would give the closed form a sigma of about 0, useless as a divisor
  // or in a logarithm.
  if (sample.intervals.empty() && !HasTwoFailureTimes(sample)) {
    return Refusal{kFewerThanTwoFailureTimes};
  }
  // With censoring, the shared location-scale search.
  const LocationScaleFamily& family = kLognormalFamily;
  LocationScaleFit fit;
  if (IsComplete(sample)) {
    const LognormalParameters closed = MeanAndDeviationOfLogs(sample);
    fit = {closed.mu, closed.sigma,
           LocationScaleCovarianceAt(sample, family, closed.mu, closed.sigma), {}};
  } else {
    Result<LocationScaleFit> searched = FitLocationScale(sample, family);
    if (!searched) return searched.refusal();
    fit = *searched;
  }
  const LognormalParameters lognormal{fit.mu, fit.sigma};
  const LocationScaleCovariance& v = fit.covariance;
  return LognormalFit{lognormal, LogLikelihood(sample, lognormal),
                      {v.var_mu, v.var_sigma, v.cov_mu_sigma}, fit.search};
}

Bounds LognormalMuBounds(const LognormalFit& fit, double confidence) {
  return NormalBounds(fit.lognormal.mu, fit.covariance.var_mu, confidence);
}

Bounds LognormalSigmaBounds(const LognormalFit& fit, double confidence) {
  // Var(ln sigma) = Var(sigma) / sigma^2.
  const double sigma = fit.lognormal.sigma;
  // With sigma = 0.5 and a variance of 0.01, the variance of ln sigma is 0.01 / 0.25 = 0.04.
  return NormalBoundsOnLogScale(std::log(sigma), fit.covariance.var_sigma / (sigma * sigma),
                                confidence);
}

Bounds LognormalBLifeBounds(const LognormalFit& fit, double failed_fraction, double confidence) {
  const double z_p = math::NormalQuantile(failed_fraction);
  const LognormalCovariance& v = fit.covariance;
  const double log_t = fit.lognormal.mu + z_p * fit.lognormal.sigma;
  // At a failed fraction of 0.5, z_p is 0 and only var_mu remains.
  const double variance = v.var_mu + z_p * z_p * v.var_sigma + 2.0 * z_p * v.cov_mu_sigma;
  return NormalBoundsOnLogScale(log_t, variance, confidence);
}

Bounds LognormalReliabilityBounds(const LognormalFit& fit, double t, double confidence) {
  const double sigma = fit.lognormal.sigma;
  const double u = (std::log(t) - fit.lognormal.mu) / sigma;
  const LognormalCovariance& v = fit.covariance;
  // du/dmu = -1/sigma, du/dsigma = -u/sigma.
  const double variance =
      (v.var_mu + u * u * v.var_sigma + 2.0 * u * v.cov_mu_sigma) / (sigma * sigma);
  const Bounds u_bounds = NormalBounds(u, variance, confidence);
  // Survival falls as u rises, so the upper bound of u gives the lower bound of reliability.
  return Bounds{std::exp(LogNormalSf(u_bounds.upper)), std::exp(LogNormalSf(u_bounds.lower))};
}

}  // namespace fiab::analysis
