/*
 * Describes the loglogistic law as data: one constant row pairs the logistic law with a log time
 * axis, and the shared template turns that row, together with two parameters on log scales, into
 * kLoglogisticRow.
 */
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

const FamilyRow kLoglogisticRow =
    LocationScaleFamilyRow<kRow>(Distribution::kLoglogistic, kParameters);

}  // namespace fiab::analysis
