/*
 * Describes the normal family to the shared location-scale machinery, with time itself as the axis
 * and no logarithm.
 */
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

// Same order as the arguments of the factory in kRow; the log scale keeps sigma's lower bound
// above zero.
constexpr ParameterInfo kParameters[] = {{"mu", ParameterScale::kLinear},
                                         {"sigma", ParameterScale::kLog}};

}  // namespace

const FamilyRow kNormalRow = LocationScaleFamilyRow<kRow>(Distribution::kNormal, kParameters);

}  // namespace fiab::analysis
