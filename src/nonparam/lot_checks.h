#pragma once

#include "data/test_lot.h"
#include "dialogue/check_result.h"
#include "nonparam/grouped_intervals.h"

namespace fiab {

// Lots read from a file are taken as stored, so the grouped report first
// checks that its estimates have a value: they divide by N. A refusal's
// reason is one console line.

// Refused when it has intervals but no components. Running totals below 0 or
// above N (from a file, or negative interval counts typed in) are computed as
// they stand.
Status CheckGroupedLot(const TestLot& lot, const IntervalLayout& layout);

}  // namespace fiab
