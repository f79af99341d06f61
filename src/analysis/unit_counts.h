#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/sample.h"

namespace fiab::analysis {

// How many units a sample holds, by what was observed of them.
struct UnitCounts {
  std::uint64_t units = 0;              // all units, n of the ranks and of AICc
  std::uint64_t exact_failures = 0;     // failures at a known time
  std::uint64_t interval_failures = 0;  // failures somewhere in an interval
  std::uint64_t suspensions = 0;
  // Of the interval failures, those with no start known or a start of 0
  // (failed at or before a time).
  std::uint64_t left_censored = 0;
  std::uint64_t delayed = 0;  // units observed only from an entry after 0
  std::uint64_t failures() const { return exact_failures + interval_failures; }
};

UnitCounts CountUnits(const Sample& sample);

// Whether the exact failures happen at two distinct times at least.
bool HasTwoFailureTimes(const Sample& sample);

// Units, and failed units, counted along a list of unit groups.
struct RunningCounts {
  std::uint64_t units = 0;
  std::uint64_t failed = 0;
};

// For the groups' blocks of kBlockItems (see ForEachBlock), the counts of
// the units before each block, and last the counts of all of them: where
// each block's ranks begin, found side by side.
std::vector<RunningCounts> CountsBeforeBlocks(std::span<const TimedUnits> groups);

}  // namespace fiab::analysis
