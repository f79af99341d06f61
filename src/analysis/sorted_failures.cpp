#include "analysis/sorted_failures.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "analysis/time_order.h"

namespace fiab::analysis {

std::vector<TimedUnits> SortedFailures(const Sample& sample) {
  std::vector<TimedUnits> failures;
  failures.reserve(sample.timed.size());
  for (const TimedUnits& units : sample.timed) {
    if (units.observation == Observation::kFailure) failures.push_back(units);
  }
  failures = InTimeOrder(std::move(failures));
  // Merge equal times in place, as long as the count still fits (two entries
  // of one time mean the same to every user of the list).
  std::size_t kept = 0;
  for (std::size_t i = 0; i < failures.size(); ++i) {
    if (kept > 0 && failures[kept - 1].time == failures[i].time &&
        failures[kept - 1].count <= std::numeric_limits<std::uint32_t>::max() - failures[i].count) {
      failures[kept - 1].count += failures[i].count;
    } else {
      failures[kept++] = failures[i];
    }
  }
  failures.resize(kept);
  return failures;
}

}  // namespace fiab::analysis
