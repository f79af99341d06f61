#pragma once

#include "data/weibull_fit.h"

namespace fiab {

// The operating time reached with reliability r (0 < r < 1) under the fitted
// distribution: ita * (ln 1/r)^(1/beta).
double QuantileTime(const WeibullFit& fit, double r);

// MomentFactor1 = Gamma(1 + 1/beta) and MomentFactor2 = Gamma(1 + 2/beta),
// by the Gamma integration; beta at least kSmallestShape.
void ComputeMomentFactors(WeibullFit& fit);

// The mean, dispersion and standard deviation of the operating time, from
// Ita and the two moment factors.
double WeibullMeanTime(const WeibullFit& fit);
double WeibullDispersion(const WeibullFit& fit);
double WeibullStdDeviation(const WeibullFit& fit);

}  // namespace fiab
