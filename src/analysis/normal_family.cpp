#include <cmath>

#include "analysis/location_scale_family.h"
#include "analysis/refusals.h"

namespace fiab::analysis {
namespace {

// t normal: a location-scale law of the shared machinery.
const LocationScaleRow kRow{{kNormalLaw, TimeAxis::kTime, kNormalNoMaximum},
                            Naming::kMuSigma,
                            [](double first, double second) -> LifetimeDistribution {
                              return NormalParameters{first, second};
                            }};

constexpr ParameterInfo kParameters[] = {{"mu", ParameterScale::kLinear},
                                         {"sigma", ParameterScale::kLog}};

}  // namespace

const FamilyRow kNormalRow{
    Distribution::kNormal,
    kParameters,
    true,
    [](const Sample& sample, double confidence) {
      return FitLocationScaleRow(sample, kRow, confidence);
    },
    [](const ModelFit& fit, double p) { return LocationScaleLogQuantile(kRow, fit, p); },
    [](const ModelFit& fit, double t) { return LocationScaleStandardised(kRow, fit, t); },
    [](double u) { return std::exp(kRow.family.law.log_survival(u).value); }};

}  // namespace fiab::analysis
