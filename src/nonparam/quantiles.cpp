#include "nonparam/quantiles.h"

#include "nonparam/statistics.h"

namespace fiab {

QuantileAnswer FailureTimeQuantile(double requested_r, const TestLot& lot) {
  const int recorded = EntriesOf(lot.FailureCount);
  const int rank = TimeQuantile(1.0 - requested_r, lot.ComponentCount);
  if (rank < 1 || recorded == 0) return {};
  if (rank > recorded) return {QuantileKind::kAfterTestEnd, lot.FailureTimes[recorded]};
  return {QuantileKind::kTime, lot.FailureTimes[rank]};
}

QuantileAnswer GroupedTimeQuantile(double requested_r, const TestLot& lot,
                                   const IntervalLayout& layout) {
  const double threshold = (1.0 - requested_r) * static_cast<double>(lot.ComponentCount);
  for (int i = 1; i <= layout.count; ++i) {
    if (static_cast<double>(layout.cumulative_failures[i]) > threshold) {
      return {QuantileKind::kTime, layout.starts[i]};
    }
  }
  // A threshold below N that no total passes means some components outlived
  // the last interval; from R = 0 down no time can answer.
  if (layout.count > 0 && threshold < static_cast<double>(lot.ComponentCount)) {
    return {QuantileKind::kAfterTestEnd, layout.ends[layout.count]};
  }
  return {};
}

}  // namespace fiab
