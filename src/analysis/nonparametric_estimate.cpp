#include "analysis/nonparametric_estimate.h"

#include <algorithm>
#include <vector>

#include "analysis/refusals.h"
#include "analysis/time_order.h"

namespace fiab::analysis {

Result<NonparametricEstimate> EstimateNonparametric(const Sample& sample, double confidence) {
  if (!sample.intervals.empty()) {
    Result<TurnbullEstimate> turnbull = EstimateTurnbull(sample);
    if (!turnbull) return turnbull.refusal();
    return NonparametricEstimate{std::move(*turnbull)};
  }
  std::vector<EntryUnits> entries(sample.entries.begin(), sample.entries.end());
  std::sort(entries.begin(), entries.end(),
            [](const EntryUnits& a, const EntryUnits& b) { return a.time < b.time; });
  ProductLimitEstimate estimate =
      EstimateProductLimit(InTimeOrder(sample.timed), confidence, entries);
  if (estimate.kaplan_meier.empty()) return Refusal{kAllSuspended};
  return NonparametricEstimate{std::move(estimate)};
}

}  // namespace fiab::analysis
