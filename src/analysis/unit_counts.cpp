/*
 * Tallies a sample's units by how they were observed, and tests whether its failure times differ.
 * Long lists are summed in blocks whose partial counts are then combined, while the interval and
 * entry lists are walked in plain loops. The running counts take two passes: independent totals
 * for each block, then a sequential prefix sum over them.
 */
#include "analysis/unit_counts.h"

#include <optional>

#include "base/parallel_blocks.h"

namespace fiab::analysis {

UnitCounts CountUnits(const Sample& sample) {
  const auto add = [](UnitCounts& total, const UnitCounts& part) {
    total.exact_failures += part.exact_failures;
    total.suspensions += part.suspensions;
  };
  UnitCounts counts = ReduceBlocks(
      sample.timed.size(), UnitCounts{},
      [&](std::size_t begin, std::size_t end) {
        UnitCounts part;
        for (std::size_t i = begin; i < end; ++i) {
          const TimedUnits& units = sample.timed[i];
          (units.observation == Observation::kFailure ? part.exact_failures : part.suspensions) +=
              units.count;
        }
        return part;
      },
      add);
  for (const IntervalUnits& units : sample.intervals) {
    counts.interval_failures += units.count;
    if (units.open_start || units.start == 0) counts.left_censored += units.count;
  }
  for (const EntryUnits& units : sample.entries) counts.delayed += units.count;
  // Left-censored units are already among the interval failures, and delayed ones are a separate
  // tally, so neither enters the sum.
  counts.units = counts.exact_failures + counts.interval_failures + counts.suspensions;
  return counts;
}

std::vector<RunningCounts> CountsBeforeBlocks(std::span<const TimedUnits> groups) {
  std::vector<RunningCounts> counts =
      MapBlocks<RunningCounts>(groups.size(), [&](std::size_t begin, std::size_t end) {
        RunningCounts block;
        for (const TimedUnits& group : groups.subspan(begin, end - begin)) {
          block.units += group.count;
          if (group.observation == Observation::kFailure) block.failed += group.count;
        }
        return block;
      });
  RunningCounts running;
  for (RunningCounts& block : counts) {
    // Copied before the slot is overwritten with the counts preceding it: block units 5, 3, 4
    // become 0, 5, 8, and the final push adds 12.
    const RunningCounts in_block = block;
    block = running;
    running.units += in_block.units;
    running.failed += in_block.failed;
  }
  counts.push_back(running);
  return counts;
}

bool HasTwoFailureTimes(const Sample& sample) {
  std::optional<double> first;
  for (const TimedUnits& units : sample.timed) {
    if (units.observation != Observation::kFailure) continue;
    if (!first) first = units.time;
    // Exact comparison; the failure that set first equals itself and passes on.
    if (units.time != *first) return true;
  }
  return false;
}

}  // namespace fiab::analysis
