#pragma once

#include <string>

#include "data/test_lot.h"
#include "nonparam/grouped_intervals.h"

namespace fiab {

// Lots read from a file are taken as stored, so the grouped report first
// checks that its estimates have a value: they divide by N.
enum class LotVerdict { kComputable, kRefused };

struct LotCheck {
  LotVerdict verdict = LotVerdict::kComputable;
  std::string reason;  // one console line saying why, for a refused lot
};

// Refused when it has intervals but no components. Running totals below 0 or
// above N (from a file, or negative interval counts typed in) are computed as
// they stand.
LotCheck CheckGroupedLot(const TestLot& lot, const IntervalLayout& layout);

}  // namespace fiab
