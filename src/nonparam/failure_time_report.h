#pragma once

#include "data/test_lot.h"
#include "nonparam/curve_set.h"

namespace fiab {

class TextConsole;

// The report of a lot of individual failure times: the F, R, f, z table
// (also written into `curves` with its maxima), the quantile for a typed R,
// the mean, dispersion and standard deviation of the time to failure, and a
// wait for a key. The chart screens follow it.
void FailureTimeReport(TextConsole& console, const TestLot& lot, CurveSet& curves);

}  // namespace fiab
