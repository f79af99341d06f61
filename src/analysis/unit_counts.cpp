#include "analysis/unit_counts.h"

#include "analysis/parallel_blocks.h"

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
  for (const IntervalUnits& units : sample.intervals) counts.interval_failures += units.count;
  counts.units = counts.exact_failures + counts.interval_failures + counts.suspensions;
  return counts;
}

}  // namespace fiab::analysis
