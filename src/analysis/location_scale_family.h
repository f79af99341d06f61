#pragma once

#include <cmath>
#include <span>

#include "analysis/life_families.h"
#include "analysis/location_scale_fit.h"
#include "analysis/rank_regression.h"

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

// The family row of the location-scale law `kLaw` (a constant of the
// family's own file, so the row's plain functions can name it): its fit,
// its line on its own paper, its log quantile, its standardised value and
// its survival, all from the shared machinery.
template <const LocationScaleRow& kLaw>
FamilyRow LocationScaleFamilyRow(Distribution distribution,
                                 std::span<const ParameterInfo> parameters) {
  return FamilyRow{
      distribution,
      parameters,
      [](const Sample& sample, double confidence) {
        return FitLocationScaleRow(sample, kLaw, confidence);
      },
      [](std::span<const PlotPoint> points, FitMethod method) {
        return FitLocationScaleByRanks(points, kLaw, method);
      },
      [](const ModelFit& fit, double p) { return LocationScaleLogQuantile(kLaw, fit, p); },
      [](const ModelFit& fit, double t) { return LocationScaleStandardised(kLaw, fit, t); },
      [](double u) { return std::exp(kLaw.family.law.log_survival(u).value); }};
}

}  // namespace fiab::analysis
