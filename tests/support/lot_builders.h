#pragma once

#include <cstdint>
#include <initializer_list>

#include "data/test_lot.h"

namespace fiab::testing {

// How a lot of failure times is to be estimated.
enum class TimesEstimation { kPointwise, kParametric };

// A lot of N components with the given failure times, in order.
inline TestLot FailureTimeLot(std::int16_t components, std::initializer_list<int> times,
                              TimesEstimation estimation = TimesEstimation::kPointwise) {
  TestLot lot;
  lot.ComponentCount = components;
  lot.IsParametric = estimation == TimesEstimation::kParametric;
  lot.IsPointwise = estimation == TimesEstimation::kPointwise;
  int i = 0;
  for (const int time : times) lot.FailureTimes[++i] = static_cast<std::int16_t>(time);
  lot.FailureCount = static_cast<std::int16_t>(i);
  return lot;
}

// One grouping interval: its failures and its width.
struct Interval {
  int failures;
  int width;
};

// A lot of N components with the given grouping intervals, in order.
inline TestLot GroupedLot(std::int16_t components, std::initializer_list<Interval> intervals) {
  TestLot lot;
  lot.ComponentCount = components;
  int i = 0;
  for (const Interval& interval : intervals) {
    ++i;
    lot.IntervalFailures[i] = static_cast<std::int16_t>(interval.failures);
    lot.IntervalWidths[i] = static_cast<std::int16_t>(interval.width);
  }
  lot.IntervalCount = static_cast<std::int16_t>(i);
  return lot;
}

}  // namespace fiab::testing
