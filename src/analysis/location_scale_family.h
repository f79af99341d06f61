#pragma once

#include "analysis/life_families.h"
#include "analysis/location_scale_fit.h"

namespace fiab::analysis {

// How a location-scale family names its two parameters: (mu, sigma) as
// they are, or (alpha, beta) = (e^mu, 1 / sigma) (loglogistic).
enum class Naming { kMuSigma, kMedianShape };

// A location-scale family as one row of the shared machinery.
struct LocationScaleRow {
  LocationScaleFamily family;
  Naming naming;
  LifetimeDistribution (*make)(double first, double second);  // from the named parameters
};

// The fit in the named parameters, with their covariance and their
// likelihood-ratio bounds.
Result<FamilyFit> FitLocationScaleRow(const Sample& sample, const LocationScaleRow& row,
                                      double confidence);
// ln t_p and u(t) with gradients in the named parameters.
ValueAndGradient LocationScaleLogQuantile(const LocationScaleRow& row, const ModelFit& fit,
                                          double failed_fraction);
ValueAndGradient LocationScaleStandardised(const LocationScaleRow& row, const ModelFit& fit,
                                           double t);

}  // namespace fiab::analysis
