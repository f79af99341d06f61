#pragma once

#include <cstdint>
#include <string>

#include "data/list200.h"
#include "nonparam/curve_set.h"

namespace fiab {

// The numbers the chart screens write beside their charts.

// How a maximum is written: F and R in fixed point with 3 decimals and no
// leading blanks ("0.952"); f and z in scientific form of 8 characters
// (" 2.5E-02").
enum class MaximumForm { kFixed, kScientific };
std::string MaximumText(double maximum, MaximumForm form);

// The largest abscissa of a chart, entry `count` of its abscissae, as a
// whole number ("120"); "0" for a chart without entries.
std::string TmaxText(const Abscissae& abscissae, int count);

}  // namespace fiab
