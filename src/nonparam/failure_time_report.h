#pragma once

#include "data/test_lot.h"
#include "dialogue/report.h"
#include "nonparam/curve_set.h"

namespace fiab {

class TextConsole;

// The report of a lot of individual failure times: the F, R, f, z table
// (also written into `curves` with its maxima), the quantile for a typed R,
// and the mean, dispersion and standard deviation of the time to failure.
// The report keeps its own copy of the lot.
Report MakeFailureTimeReport(const TestLot& lot, CurveSet& curves);

// The report on a cleared console, then a wait for a key. The chart screens
// follow it.
void FailureTimeReport(TextConsole& console, const TestLot& lot, CurveSet& curves);

}  // namespace fiab
