#pragma once

#include <cstdint>
#include <vector>

#include "base/uninitialized_vector.h"

namespace fiab::analysis {

// What happened to a group of units at one exact time.
enum class Observation : std::uint8_t {
  kFailure,     // the units failed at `time`
  kSuspension,  // the units were removed, or were still working, at `time`
};

// `count` (at least 1) units observed at `time` (finite, > 0).
struct TimedUnits {
  double time;
  Observation observation;
  std::uint32_t count;
};

// `count` (at least 1) units that failed somewhere in (start, end],
// 0 <= start < end, both finite.
struct IntervalUnits {
  double start;
  double end;
  std::uint32_t count;
};

// Lists of unit groups; their storage is not cleared when they are sized.
using TimedList = UninitializedVector<TimedUnits>;
using IntervalList = UninitializedVector<IntervalUnits>;

// The data of one life test, in any order, as read from a lot file or a CSV.
// A sample with any interval rows is interval-censored data.
struct Sample {
  TimedList timed;
  IntervalList intervals;
};

}  // namespace fiab::analysis
