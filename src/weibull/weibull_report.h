#pragma once

#include "data/test_lot.h"
#include "platform/machine.h"
#include "weibull/weibull_fit.h"

namespace fiab {

// The Weibull branch of a computation on the console, from the cursor on:
// fits the lot, tests the fit and prints either the accepted model with its
// quantile and moments, followed by the Weibull chart, or the rejection.
// A lot or fit the model cannot be computed for gets a message instead.
void RunWeibullEstimation(Machine& machine, const TestLot& lot, WeibullFit& fit);

}  // namespace fiab
