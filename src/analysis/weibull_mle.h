#pragma once

#include "analysis/maximize.h"
#include "analysis/sample.h"
#include "analysis/weibull_distribution.h"
#include "analysis/weibull_likelihood.h"
#include "base/result.h"

namespace fiab::analysis {

// The covariance of (ln beta, ln eta): the inverse of the observed
// information at the estimate.
struct LogCovariance {
  double var_log_beta;
  double var_log_eta;
  double cov_log_beta_log_eta;
};

// A Weibull maximum likelihood estimate.
struct WeibullMle {
  WeibullParameters weibull;
  double loglik;  // the maximum log-likelihood, densities in the input's time unit
  LogCovariance covariance;
  MaximumSearch search;  // how the maximiser reached the estimate
};

// Maximum likelihood with right censoring (density for failures, survival
// for suspensions) and interval censoring (F(end) - F(start)), by the
// maximiser (Maximize). Data without intervals: the profile likelihood of
// beta, to 1e-12 relative, in O(n) per iteration with no sort. With
// intervals: both parameters on the log scale. No estimate when the sample
// holds a value out of its domain (CheckSample), when every unit is suspended,
// when every failure is at the largest time, with fewer than two distinct
// failure times, or when the likelihood has no maximum.
Result<WeibullMle> FitWeibullMle(const Sample& sample);
// The same with the sample's likelihood already prepared, so that its
// likelihood-ratio bounds can reuse it (WeibullLikelihood(sample)).
Result<WeibullMle> FitWeibullMle(const Sample& sample, const WeibullLikelihood& likelihood);

}  // namespace fiab::analysis
