#pragma once

#include "data/test_lot.h"
#include "data/weibull_fit.h"

namespace fiab {

struct Machine;
struct Store;

// The Weibull branch: the report, then the chart of an accepted fit.
void RunWeibullEstimation(Machine& machine, const TestLot& lot, WeibullFit& fit);

// Runs the one estimation the test lot's flags ask for: the Weibull fit, or
// the failure-time report and its charts, or the grouped report and its
// charts. Starts and ends on the text console; reads the lot, writes only
// the results.
void RunComputation(Machine& machine, Store& store);

}  // namespace fiab
