#pragma once

#include <vector>

#include "analysis/sample.h"

namespace fiab::analysis {

// The sample's exactly timed failures in time order, equal times merged into
// one entry (unless the counts would overflow: then two entries of one time
// follow each other); interval failures and suspensions are left out. Orders
// a copy (InTimeOrder: O(n)).
std::vector<TimedUnits> SortedFailures(const Sample& sample);

}  // namespace fiab::analysis
