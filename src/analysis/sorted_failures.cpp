#include "analysis/sorted_failures.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "analysis/time_order.h"

namespace fiab::analysis {

TimedList SortedFailures(const Sample& sample) {
  TimedList failures;
  failures.reserve(sample.timed.size());
  for (const TimedUnits& units : sample.timed) {
    if (units.observation == Observation::kFailure) failures.push_back(units);
  }
  return SortedFailures(InTimeOrder(failures));
}

TimedList SortedFailures(TimedList in_time_order) {
  // Keep the failures and merge equal times in place, as long as the count
  // still fits (two entries of one time mean the same to every user of the
  // list).
  TimedList& units = in_time_order;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].observation != Observation::kFailure) continue;
    if (kept > 0 && MergesInto(units[kept - 1], units[i])) {
      units[kept - 1].count += units[i].count;
    } else {
      units[kept++] = units[i];
    }
  }
  units.resize(kept);
  return in_time_order;  // the parameter itself: moved out, never copied
}

bool MergesInto(const TimedUnits& group, const TimedUnits& next) {
  return group.time == next.time &&
         group.count <= std::numeric_limits<std::uint32_t>::max() - next.count;
}

}  // namespace fiab::analysis
