#pragma once

#include "analysis/bounded_value.h"
#include "analysis/weibull_parts_fit.h"

namespace fiab::analysis {

// R(t) of a two-part fit, t > 0, with Fisher bounds by the delta method on
// ln(-ln R(t)), so they stay in [0, 1].
BoundedValue PartsReliability(const PartsFit& fit, double t, double confidence);

// The time by which `failed_fraction` (in (0, 1)) has failed, with bounds
// by the delta method on its log. Nothing (NaN) for a defective fit whose
// fraction p is at or below `failed_fraction`: that many never fail.
BoundedValue PartsBLife(const PartsFit& fit, double failed_fraction, double confidence);

}  // namespace fiab::analysis
