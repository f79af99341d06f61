#pragma once

#include "analysis/lifetime_distribution.h"
#include "analysis/sample.h"

namespace fiab::analysis {

// The log-likelihood of a sample under a distribution: ln f(t) for each
// failure, ln R(t) for each suspension, ln (F(end) - F(start)) for each
// interval failure, densities in the input's time unit. -infinity when the
// data are impossible under it.
double LogLikelihood(const Sample& sample, const LifetimeDistribution& distribution);

}  // namespace fiab::analysis
