#pragma once

#include "data/test_lot.h"
#include "dialogue/report.h"
#include "nonparam/curve_set.h"

namespace fiab {

class TextConsole;

// The report of a lot of grouping intervals: the F, R, f, z table (also
// written into `curves` with its maxima), the quantile for a typed R, and the mean, dispersion and
// standard deviation of the time to failure with every failure at the
// midpoint of its interval. The report keeps its own copy of the lot.
Report MakeGroupedReport(const TestLot& lot, CurveSet& curves);

// The report on a cleared console, then a wait for Enter; then fills
// curves.IntervalEnds for the chart screens that follow.
void GroupedReport(TextConsole& console, const TestLot& lot, CurveSet& curves);

}  // namespace fiab
