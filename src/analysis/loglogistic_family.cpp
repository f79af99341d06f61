#include <cmath>

#include "analysis/location_scale_family.h"
#include "analysis/refusals.h"

namespace fiab::analysis {
namespace {

// ln t logistic: a location-scale law of the shared machinery.
const LocationScaleRow kRow{{kLogisticLaw, TimeAxis::kLogTime, kLoglogisticNoMaximum},
                            Naming::kMedianShape,
                            [](double first, double second) -> LifetimeDistribution {
                              return LoglogisticParameters{first, second};
                            }};

constexpr ParameterInfo kParameters[] = {{"alpha", ParameterScale::kLog},
                                         {"beta", ParameterScale::kLog}};

}  // namespace

const FamilyRow kLoglogisticRow{
    Distribution::kLoglogistic,
    kParameters,
    true,
    [](const Sample& sample, double confidence) {
      return FitLocationScaleRow(sample, kRow, confidence);
    },
    [](const ModelFit& fit, double p) { return LocationScaleLogQuantile(kRow, fit, p); },
    [](const ModelFit& fit, double t) { return LocationScaleStandardised(kRow, fit, t); },
    [](double u) { return std::exp(kRow.family.law.log_survival(u).value); }};

}  // namespace fiab::analysis
