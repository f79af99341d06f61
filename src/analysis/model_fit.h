#pragma once

#include <cstddef>
#include <vector>

#include "analysis/lifetime_distribution.h"
#include "analysis/maximize.h"
#include "analysis/normal_bounds.h"

namespace fiab::analysis {

// How a parameter's Fisher bounds are taken: positive parameters on the log
// scale (they stay positive), locations on their own.
enum class ParameterScale { kLog, kLinear };

// A quantity of a fitted model with its gradient in the model's parameters
// (in the order the family lists them): what the delta method reads.
struct ValueAndGradient {
  double value;
  std::vector<double> gradient;
};

// A maximum likelihood fit of any family, in the shape every shared step
// (bounds, B-lives, R(t), JSON) reads.
struct ModelFit {
  LifetimeDistribution fitted;
  std::vector<double> parameters;  // in the family's order
  // The inverse observed information of `parameters`, row by row; empty
  // where the information is not positive definite.
  std::vector<double> covariance;
  double loglik;
  MaximumSearch search;
};

// The variance g' V g of a quantity with gradient g; NaN without a covariance.
double DeltaVariance(const ModelFit& fit, const std::vector<double>& gradient);

// Bounds on parameter `index` at two-sided level `confidence`.
Bounds FisherParameterBounds(const ModelFit& fit, std::size_t index, ParameterScale scale,
                             double confidence);

// The inverse of a symmetric n x n matrix given row by row (the observed
// information); empty when it is not positive definite.
std::vector<double> InverseOfPositiveDefinite(const std::vector<double>& matrix, std::size_t n);

}  // namespace fiab::analysis
