#pragma once

#include "analysis/maximize.h"
#include "analysis/weibull_distribution.h"
#include "analysis/weibull_likelihood.h"

namespace fiab::analysis {

// Where a search for the Weibull likelihood's maximum ended, and how.
struct WeibullSearch {
  WeibullParameters weibull;
  MaximumSearch search;
};

// The maximum of a Weibull log-likelihood over (ln beta, ln eta) by the
// maximiser, from `start`. Every point of that plane is a valid Weibull, so
// no step leaves the model; a shape beyond any real data's (1e4) is the
// search heading for a step function, where the likelihood has no maximum
// (SearchStop::kBoundary). Converged at a Newton step below 1e-11 in both.
WeibullSearch MaximizeWeibullLikelihood(const WeibullLikelihood& likelihood,
                                        const WeibullParameters& start);

}  // namespace fiab::analysis
