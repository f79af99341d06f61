#include "analysis/unit_counts.h"

namespace fiab::analysis {

UnitCounts CountUnits(const Sample& sample) {
  UnitCounts counts;
  for (const TimedUnits& units : sample.timed) {
    (units.observation == Observation::kFailure ? counts.exact_failures : counts.suspensions) +=
        units.count;
  }
  for (const IntervalUnits& units : sample.intervals) counts.interval_failures += units.count;
  counts.units = counts.exact_failures + counts.interval_failures + counts.suspensions;
  return counts;
}

}  // namespace fiab::analysis
