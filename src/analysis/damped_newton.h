#pragma once

#include <optional>

#include "analysis/weibull_distribution.h"
#include "analysis/weibull_likelihood.h"

namespace fiab::analysis {

// The maximum of a log-likelihood over (ln beta, ln eta) by Newton steps
// damped towards the gradient (Levenberg-Marquardt) until each step raises
// the likelihood, from `start`. Every point of that plane is a valid
// Weibull, so no step leaves the feasible region. Nothing when the search
// heads off (beta beyond any real data's shape: the likelihood has no
// maximum) or does not settle.
std::optional<WeibullParameters> MaximizeByDampedNewton(const WeibullLikelihood& likelihood,
                                                        const WeibullParameters& start);

}  // namespace fiab::analysis
