#pragma once

#include "analysis/fisher_bounds.h"
#include "analysis/lifetime_distribution.h"
#include "analysis/location_scale_fit.h"
#include "analysis/maximize.h"
#include "analysis/sample.h"
#include "base/result.h"

namespace fiab::analysis {

// The covariance of (mu, sigma): the inverse of the observed information.
struct LognormalCovariance {
  double var_mu;
  double var_sigma;
  double cov_mu_sigma;
};

// ln t normal, as a family of the shared location-scale machinery.
extern const LocationScaleFamily kLognormalFamily;

// A lognormal maximum likelihood estimate.
struct LognormalFit {
  LognormalParameters lognormal;
  double loglik;  // the maximum log-likelihood, densities in the input's time unit
  LognormalCovariance covariance;
  MaximumSearch search;  // closed form for complete data
};

// Complete data: mu and sigma are the mean and the standard deviation (divided
// by n) of ln t. With suspensions or intervals: Newton in (mu/sigma,
// 1/sigma), where every term of the log-likelihood is concave (the normal
// law is log-concave and each standardised log time is linear there), by
// the maximiser (Maximize). No estimate when the sample holds a value out of
// its domain (CheckSample), when every unit is
// suspended, with fewer than two distinct exact failure times and no
// intervals, or when the search runs away (a likelihood without a maximum).
Result<LognormalFit> FitLognormal(const Sample& sample);

// Fisher-matrix bounds at two-sided level `confidence`: mu on its own scale,
// sigma on the log scale, B-lives by the delta method on ln t_p = mu + z_p
// sigma, R(t) from bounds on u = (ln t - mu) / sigma, so always in [0, 1].
Bounds LognormalMuBounds(const LognormalFit& fit, double confidence);
Bounds LognormalSigmaBounds(const LognormalFit& fit, double confidence);
Bounds LognormalBLifeBounds(const LognormalFit& fit, double failed_fraction, double confidence);
Bounds LognormalReliabilityBounds(const LognormalFit& fit, double t, double confidence);

}  // namespace fiab::analysis
