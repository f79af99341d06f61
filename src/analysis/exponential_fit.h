#pragma once

#include "analysis/fisher_bounds.h"
#include "analysis/lifetime_distribution.h"
#include "analysis/maximize.h"
#include "analysis/sample.h"
#include "base/result.h"

namespace fiab::analysis {

// An exponential maximum likelihood estimate.
struct ExponentialFit {
  ExponentialParameters exponential;
  double loglik;         // the maximum log-likelihood, densities in the input's time unit
  MaximumSearch search;  // closed form without intervals
};

// Without intervals, theta = total time on test / failures. With interval
// failures there is no closed form: the maximiser in the failure rate
// 1/theta (the log-likelihood is concave in it). Times are taken in units
// of the largest one, so a total time on test beyond the largest double
// still gives theta. No estimate when every unit is suspended, when
// nothing ties the rate down from above (every unit failed in an interval
// that starts at 0), or when theta itself is beyond the largest double.
Result<ExponentialFit> FitExponential(const Sample& sample);

enum class ThetaBoundsMethod {
  kChiSquare,        // exact or right-censored times: the chi-square law of 2T/theta
  kLikelihoodRatio,  // interval data: where 2 (lnL_max - lnL) = chi-square(1) at C
};

struct ThetaBounds {
  Bounds theta;  // an end beyond the largest double is infinite
  ThetaBoundsMethod method;
  Bounds scaled;  // theta's bounds in units of `unit`, always finite
  double unit;    // the sample's largest time
};

// Two-sided bounds on theta at level `confidence` in (0, 1). Chi-square:
// [2T / chi2(1 - a/2; 2r + 2), 2T / chi2(a/2; 2r)] when any unit is
// suspended, 2r degrees of freedom for both when none is (a = 1 - C).
// `fit` is FitExponential(sample). A likelihood-ratio end whose root search
// spends its budget is NaN. Refused for a level outside (0, 1).
Result<ThetaBounds> ExponentialThetaBounds(const Sample& sample, const ExponentialFit& fit,
                                           double confidence);

// B-life and R(t) bounds follow from theta's: both are monotone in theta.
// From the scaled bounds, so an end of theta beyond the largest double
// still gives the B-life or R(t) it stands for.
Bounds ExponentialBLifeBounds(const ThetaBounds& theta, double failed_fraction);
Bounds ExponentialReliabilityBounds(const ThetaBounds& theta, double t);
// The same from bounds in the input's unit.
Bounds ExponentialBLifeBounds(const Bounds& theta, double failed_fraction);
Bounds ExponentialReliabilityBounds(const Bounds& theta, double t);

}  // namespace fiab::analysis
