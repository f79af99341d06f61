#pragma once

#include "base/result.h"
#include "analysis/fisher_bounds.h"
#include "analysis/sample.h"
#include "analysis/weibull_likelihood.h"
#include "analysis/weibull_mle.h"

namespace fiab::analysis {

struct WeibullLikelihoodRatioBounds {
  Bounds beta;
  Bounds eta;
};

// Likelihood-ratio bounds at two-sided level `confidence`: where the profile
// log-likelihood of beta (and of eta) falls to mle.loglik minus half the
// chi-square(1) quantile at `confidence`, found by root finding. `mle` is
// FitWeibullMle(sample). No estimate when a profile never falls that far.
Result<WeibullLikelihoodRatioBounds> LikelihoodRatioBounds(const Sample& sample,
                                                             const WeibullMle& mle,
                                                             double confidence);
// The same from the sample's prepared likelihood.
Result<WeibullLikelihoodRatioBounds> LikelihoodRatioBounds(const WeibullLikelihood& likelihood,
                                                             const WeibullMle& mle,
                                                             double confidence);

}  // namespace fiab::analysis
