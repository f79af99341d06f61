#pragma once

#include "data/test_lot.h"
#include "dialogue/report.h"
#include "nonparam/curve_set.h"

namespace fiab {

class TextConsole;

// The two non-parametric reports. Each makes the F, R, f, z table (also
// written into `curves` with its maxima), the quantile for a typed R, and
// the mean, dispersion and standard deviation of the time to failure; each
// report keeps its own copy of the lot. The console functions show it on a
// cleared console and close it, before the chart screens that follow.

// A lot of individual failure times. The console closes with a wait for a
// key.
Report MakeFailureTimeReport(const TestLot& lot, CurveSet& curves);
void FailureTimeReport(TextConsole& console, const TestLot& lot, CurveSet& curves);

// A lot of grouping intervals, every failure at the midpoint of its
// interval. The console closes with a wait for Enter, then fills
// curves.IntervalEnds for the charts.
Report MakeGroupedReport(const TestLot& lot, CurveSet& curves);
void GroupedReport(TextConsole& console, const TestLot& lot, CurveSet& curves);

}  // namespace fiab
