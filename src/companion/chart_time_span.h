#pragma once

#include "analysis/lifetime_distribution.h"

namespace fiab::companion {

// The time by which `share` (in (0, 1)) of the units that ever fail have
// failed: the fit's quantile at `share`, or at `share` times p for a
// defective subpopulation, whose F(t) never passes its fraction p. Charts
// against time end there (or at the last datum), so they never ask for a
// quantile the fit does not have.
double TimeOfFailingShare(const analysis::LifetimeDistribution& fitted, double share);

}  // namespace fiab::companion
