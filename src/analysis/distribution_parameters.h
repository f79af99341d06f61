#pragma once

#include <span>
#include <vector>

#include "analysis/lifetime_distribution.h"

namespace fiab::analysis {

// A distribution's parameters in its family's order: weibull beta, eta;
// exponential theta; lognormal, normal, gumbel mu, sigma; weibull3 beta,
// eta, gamma; gamma k, theta; loglogistic alpha, beta; a mixture p, beta1,
// eta1, beta2, eta2; competing risks beta1, eta1, beta2, eta2; a defective
// subpopulation p, beta, eta.
std::vector<double> ParametersOf(const LifetimeDistribution& distribution);

// The distribution of `family`'s family (and two-part model) with
// `parameters` in that order instead of its own.
LifetimeDistribution WithParameters(const LifetimeDistribution& family,
                                    std::span<const double> parameters);

}  // namespace fiab::analysis
