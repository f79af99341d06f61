#pragma once

#include "data/test_lot.h"
#include "nonparam/grouped_intervals.h"

namespace fiab {

// What the quantile line can say about the time reached with reliability R.
enum class QuantileKind {
  kTime,          // the quantile is `time`
  kAfterTestEnd,  // fewer components failed in the test than R asks for:
                  // the quantile lies past `time`, the last recorded moment
  kUndefined,     // no recorded failure answers this R
};

struct QuantileAnswer {
  QuantileKind kind = QuantileKind::kUndefined;
  long time = 0;
};

// The failure time of rank TimeQuantile(1 - R, N) among the recorded failures.
QuantileAnswer FailureTimeQuantile(double requested_r, const TestLot& lot);

// The start of the first interval whose failure total exceeds N * (1 - R).
QuantileAnswer GroupedTimeQuantile(double requested_r, const TestLot& lot,
                                   const IntervalLayout& layout);

}  // namespace fiab
