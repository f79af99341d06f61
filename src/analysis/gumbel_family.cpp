#include <cmath>

#include "analysis/location_scale_family.h"
#include "analysis/refusals.h"

namespace fiab::analysis {
namespace {

// t of the smallest extreme value law: a location-scale law of the shared machinery.
const LocationScaleRow kRow{{kSmallestExtremeLaw, TimeAxis::kTime, kGumbelNoMaximum},
                            Naming::kMuSigma,
                            [](double first, double second) -> LifetimeDistribution {
                              return GumbelParameters{first, second};
                            }};

constexpr ParameterInfo kParameters[] = {{"mu", ParameterScale::kLinear},
                                         {"sigma", ParameterScale::kLog}};

}  // namespace

const FamilyRow kGumbelRow{
    Distribution::kGumbel,
    kParameters,
    true,
    [](const Sample& sample, double confidence) {
      return FitLocationScaleRow(sample, kRow, confidence);
    },
    [](const ModelFit& fit, double p) { return LocationScaleLogQuantile(kRow, fit, p); },
    [](const ModelFit& fit, double t) { return LocationScaleStandardised(kRow, fit, t); },
    [](double u) { return std::exp(kRow.family.law.log_survival(u).value); }};

}  // namespace fiab::analysis
