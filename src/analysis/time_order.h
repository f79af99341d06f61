#pragma once

#include <vector>

#include "analysis/sample.h"

namespace fiab::analysis {

// The unit groups sorted by time, failures before suspensions at equal
// times, otherwise in their given order. A radix sort on the times' bits
// (positive doubles order as their bit patterns): O(n), a few passes.
std::vector<TimedUnits> InTimeOrder(std::vector<TimedUnits> units);

}  // namespace fiab::analysis
