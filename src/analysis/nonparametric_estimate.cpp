/*
 * Picks the estimator by the sample's censoring: a single interval sends it to Turnbull's,
 * otherwise units and entries are sorted by time for the product limit.
 */
#include "analysis/nonparametric_estimate.h"

#include "analysis/refusals.h"
#include "analysis/time_order.h"

namespace fiab::analysis {

Result<NonparametricEstimate> EstimateNonparametric(const Sample& sample, double confidence) {
  if (!sample.intervals.empty()) {
    // `confidence` plays no part on this path.
    Result<TurnbullEstimate> turnbull = EstimateTurnbull(sample);
    if (!turnbull) return turnbull.refusal();
    return NonparametricEstimate{std::move(*turnbull)};
  }
  ProductLimitEstimate estimate =
      EstimateProductLimit(InTimeOrder(sample.timed), confidence, EntriesInOrder(sample.entries));
  // No steps means no failures.
  if (estimate.kaplan_meier.empty()) return Refusal{kAllSuspended};
  return NonparametricEstimate{std::move(estimate)};
}

}  // namespace fiab::analysis
