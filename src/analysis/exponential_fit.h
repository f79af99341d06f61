#pragma once

#include "base/result.h"
#include "analysis/fisher_bounds.h"
#include "analysis/lifetime_distribution.h"
#include "analysis/sample.h"

namespace fiab::analysis {

// An exponential maximum likelihood estimate.
struct ExponentialFit {
  ExponentialParameters exponential;
  double loglik;  // the maximum log-likelihood, densities in the input's time unit
};

// Without intervals, theta = total time on test / failures. With interval
// failures there is no closed form: Newton on the score in the failure
// rate 1/theta, kept inside a bracket where the score changes sign (the
// log-likelihood is concave in the rate, so the root is the maximum). No
// estimate when every unit is suspended, or when nothing ties the rate
// down from above (every unit failed in an interval that starts at 0).
Result<ExponentialFit> FitExponential(const Sample& sample);

enum class ThetaBoundsMethod {
  kChiSquare,        // exact or right-censored times: the chi-square law of 2T/theta
  kLikelihoodRatio,  // interval data: where 2 (lnL_max - lnL) = chi-square(1) at C
};

struct ThetaBounds {
  Bounds theta;
  ThetaBoundsMethod method;
};

// Two-sided bounds on theta at level `confidence` in (0, 1). Chi-square:
// [2T / chi2(1 - a/2; 2r + 2), 2T / chi2(a/2; 2r)] when any unit is
// suspended, 2r degrees of freedom for both when none is (a = 1 - C).
// `fit` is FitExponential(sample).
ThetaBounds ExponentialThetaBounds(const Sample& sample, const ExponentialFit& fit,
                                   double confidence);

// B-life and R(t) bounds follow from theta's: both are monotone in theta.
Bounds ExponentialBLifeBounds(const Bounds& theta, double failed_fraction);
Bounds ExponentialReliabilityBounds(const Bounds& theta, double t);

}  // namespace fiab::analysis
