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
// 0 <= start < end, both finite. With `open_start` the units failed at or
// before `end` with no start known (start 0 then): F(end), where (0, end]
// is F(end) - F(0); the two differ only for laws on the whole line.
struct IntervalUnits {
  double start;
  double end;
  std::uint32_t count;
  bool open_start = false;
};

// `count` (at least 1) units observed only from `time` (finite, > 0) on:
// each is known to have survived to it (left truncation, delayed entry).
struct EntryUnits {
  double time;
  std::uint32_t count;
};

// Lists of unit groups; their storage is not cleared when they are sized.
using TimedList = UninitializedVector<TimedUnits>;
using IntervalList = UninitializedVector<IntervalUnits>;
using EntryList = UninitializedVector<EntryUnits>;

// The data of one life test, in any order, as read from a lot file or a CSV.
// A sample with any interval rows is interval-censored data. The entries
// of delayed units make every likelihood conditional on survival to them;
// they are not units of their own (each belongs to a timed unit).
struct Sample {
  TimedList timed;
  IntervalList intervals;
  EntryList entries{};
};

}  // namespace fiab::analysis
