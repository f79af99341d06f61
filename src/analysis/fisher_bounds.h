#pragma once

#include "analysis/weibull_mle.h"

namespace fiab::analysis {

// A two-sided confidence interval, lower <= upper.
struct Bounds {
  double lower;
  double upper;
};

// Fisher-matrix bounds at two-sided level `confidence` in (0, 1), from the
// normal quantile and the estimate's covariance. Beta, eta and B-lives are
// bounded on the log scale, so the bounds stay positive.
Bounds FisherBetaBounds(const WeibullMle& mle, double confidence);
Bounds FisherEtaBounds(const WeibullMle& mle, double confidence);
// Bounds on the time by which `failed_fraction` (in (0, 1)) has failed:
// the delta method on ln t_p.
Bounds FisherBLifeBounds(const WeibullMle& mle, double failed_fraction, double confidence);
// Bounds on R(t), t > 0, from bounds on u = beta ln(t / eta): always in [0, 1].
Bounds FisherReliabilityBounds(const WeibullMle& mle, double t, double confidence);
// Bounds on F(t) = 1 - R(t), the confidence band of the probability plot.
Bounds FisherUnreliabilityBounds(const WeibullMle& mle, double t, double confidence);

}  // namespace fiab::analysis
