#pragma once

#include <string>

#include "data/test_lot.h"
#include "nonparam/grouped_intervals.h"

namespace fiab {

// Lots read from a file are taken as stored, so a report first checks that
// the lot keeps the rules the estimates divide by: at least one component,
// and never more failures than components.
enum class LotVerdict { kComputable, kRefused };

struct LotCheck {
  LotVerdict verdict = LotVerdict::kComputable;
  std::string reason;  // one console line saying why, for a refused lot
};

// Refused when it records more failures than components.
LotCheck CheckFailureTimeLot(const TestLot& lot);

// Refused when it has intervals but no components, or a running failure
// total outside 0..N.
LotCheck CheckGroupedLot(const TestLot& lot, const IntervalLayout& layout);

}  // namespace fiab
