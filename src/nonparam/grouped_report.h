#pragma once

#include "data/test_lot.h"
#include "nonparam/curve_set.h"

namespace fiab {

class TextConsole;

// The report of a lot of grouping intervals: the F, R, f, z table (also
// written into `curves` with its maxima), the quantile for a typed R, the
// mean, dispersion and standard deviation of the time to failure with every
// failure at the midpoint of its interval, and a wait for Enter. Then fills
// curves.IntervalEnds for the chart screens that follow.
void GroupedReport(TextConsole& console, const TestLot& lot, CurveSet& curves);

}  // namespace fiab
