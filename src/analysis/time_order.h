#pragma once

#include <span>

#include "analysis/sample.h"

namespace fiab::analysis {

// The unit groups sorted by time, failures before suspensions at equal
// times, otherwise in their given order. A bucket sort on the times' bits
// (positive doubles order as their bit patterns), its passes side by side
// on the machine's threads.
TimedList InTimeOrder(std::span<const TimedUnits> units);

// The same order given to `units` themselves: a large sample is ordered
// without a second list of it.
void PutInTimeOrder(TimedList& units);

}  // namespace fiab::analysis
