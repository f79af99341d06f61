/*
 * One pass adds each timed row's count and weighted ln t to its bin, a second turns the filled
 * bins into rows in bin order; on nothing, FitFromStarts goes straight on to all the data.
 */
#include "analysis/weibull_parts_grouped.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace fiab::analysis {

std::optional<Sample> GroupedByLogTime(const Sample& sample, std::span<const double> log_times) {
  if (log_times.empty()) return std::nullopt;
  const auto [low, high] = std::minmax_element(log_times.begin(), log_times.end());
  // Dividing by kGroupBins - 1 puts the largest ln t at the last bin's start, not one past it.
  const double width = (*high - *low) / static_cast<double>(kGroupBins - 1);
  // Bin 2 k holds the suspensions of the k-th width, 2 k + 1 its failures.
  std::vector<std::uint64_t> counts(2 * kGroupBins);
  std::vector<double> sums(2 * kGroupBins);
  for (std::size_t i = 0; i < log_times.size(); ++i) {
    // Row i of log_times must belong to row i of sample.timed.
    const TimedUnits& units = sample.timed[i];
    const double offset = log_times[i] - *low;
    const auto bin = width > 0 ? static_cast<std::size_t>(offset / width) : std::size_t{0};
    const std::size_t at =
        2 * std::min(bin, kGroupBins - 1) + (units.observation == Observation::kFailure ? 1 : 0);
    counts[at] += units.count;
    sums[at] += static_cast<double>(units.count) * log_times[i];
  }
  Sample grouped;
  for (std::size_t at = 0; at < counts.size(); ++at) {
    if (counts[at] == 0) continue;
    // A fuller bin would wrap in the 32-bit cast below.
    if (counts[at] > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    const Observation observation = at % 2 == 1 ? Observation::kFailure : Observation::kSuspension;
    grouped.timed.push_back({std::exp(sums[at] / static_cast<double>(counts[at])), observation,
                             static_cast<std::uint32_t>(counts[at])});
  }
  const std::size_t intervals = sample.intervals.size();
  // With 990 timed rows and 10 intervals the limit is 250, so at most 240 bins may be filled.
  if (grouped.timed.size() + intervals > (sample.timed.size() + intervals) / 4) return std::nullopt;
  grouped.intervals = sample.intervals;
  grouped.entries = sample.entries;
  return grouped;
}

}  // namespace fiab::analysis
