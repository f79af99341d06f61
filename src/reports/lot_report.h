#pragma once

#include "data/test_lot.h"
#include "data/weibull_fit.h"
#include "dialogue/report.h"
#include "nonparam/curve_set.h"

namespace fiab {

// The report the computation shows for a lot, made apart from the console:
// the Weibull report, the failure-time report or the grouped report, as the
// lot's flags ask. Fills the curve set or the fit as the computation does.
Report MakeLotReport(const TestLot& lot, CurveSet& curve_set, WeibullFit& fit);

}  // namespace fiab
