#pragma once

#include <cstdint>

#include "data/list200.h"

namespace fiab {

// The one failure data set under study, its fields in the order the data
// file stores them. Entry and loading fill it, the review may change its two
// flags, saving stores it, the computation only reads it. It starts empty:
// counts 0, both flags false, lists of zeros.
struct TestLot {
  std::int16_t ComponentCount = 0;
  bool IsParametric = false;
  bool IsPointwise = false;
  List200<std::int16_t> FailureTimes;
  List200<std::int16_t> IntervalWidths;
  List200<std::int16_t> IntervalFailures;
  std::int16_t FailureCount = 0;
  std::int16_t IntervalCount = 0;

  friend bool operator==(const TestLot&, const TestLot&) = default;
};

// The largest count the lists can hold.
inline constexpr int kMaxEntries = 200;

// A lot of failure times (Weibull or pointwise) rather than of intervals.
inline bool HoldsFailureTimes(const TestLot& lot) { return lot.IsParametric || lot.IsPointwise; }

}  // namespace fiab
