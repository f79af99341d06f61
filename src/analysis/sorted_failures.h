#pragma once

#include <vector>

#include "analysis/sample.h"

namespace fiab::analysis {

// The sample's exactly timed failures in time order, equal times merged into
// one entry (unless the counts would overflow: then two entries of one time
// follow each other); interval failures and suspensions are left out. Orders
// a copy (InTimeOrder: O(n)).
TimedList SortedFailures(const Sample& sample);

// The same list made from timed units already in time order (InTimeOrder, or
// PlotOrder of a sample without intervals), in their own storage: an ordering
// made for the plot serves again without a second sort or a second copy.
TimedList SortedFailures(TimedList in_time_order);

// Whether `next`, a failure just after the merged entry `group` in time
// order, is merged into it in these lists: the same time, and the counts
// together still fit.
bool MergesInto(const TimedUnits& group, const TimedUnits& next);

}  // namespace fiab::analysis
