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

const FamilyRow kGumbelRow = LocationScaleFamilyRow<kRow>(Distribution::kGumbel, kParameters);

}  // namespace fiab::analysis
