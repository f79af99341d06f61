#include "analysis/product_limit.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "analysis/math_policy.h"

namespace fiab::analysis {
namespace {

// Bounds on R from the variance of log(-log R): Greenwood's variance of R
// divided by (R ln R)^2. A larger log(-log R) is a smaller R, so the upper
// bound of the one is the lower bound of the other.
Bounds LogMinusLogBounds(double R, double greenwood_sum, double z) {
  const double log_r = std::log(R);
  const double spread = z * std::sqrt(greenwood_sum) / std::fabs(log_r);
  return {std::pow(R, std::exp(spread)), std::pow(R, std::exp(-spread))};
}

}  // namespace

std::vector<EntryUnits> EntriesInOrder(std::span<const EntryUnits> entries) {
  std::vector<EntryUnits> ordered(entries.begin(), entries.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const EntryUnits& a, const EntryUnits& b) { return a.time < b.time; });
  return ordered;
}

ProductLimitEstimate EstimateProductLimit(std::span<const TimedUnits> in_time_order,
                                          double confidence,
                                          std::span<const EntryUnits> entries_in_order) {
  assert(confidence > 0 && confidence < 1);
  const double z = math::NormalUpperQuantile((1 - confidence) / 2);
  ProductLimitEstimate estimate;
  double greenwood_sum = 0;   // sum of d / (n (n - d))
  double aalen_variance = 0;  // sum of d / n^2
  WalkProductLimit(in_time_order, entries_in_order, [&](const ProductLimitStep& step) {
    const auto n = static_cast<double>(step.at_risk);
    const auto d = static_cast<double>(step.failures);
    aalen_variance += d / (n * n);
    // Greenwood's variance has no value once R is 0.
    std::optional<Bounds> bounds;
    if (step.R > 0) {
      greenwood_sum += d / (n * (n - d));
      bounds = LogMinusLogBounds(step.R, greenwood_sum, z);
    } else if (!estimate.kaplan_meier.empty() && estimate.kaplan_meier.back().R == 0 &&
               !estimate.emptied_at) {
      estimate.emptied_at = estimate.kaplan_meier.back().t;
    }
    estimate.kaplan_meier.push_back({step.t, step.at_risk, step.failures, step.R, bounds});
    const double log_spread = z * std::sqrt(aalen_variance) / step.H;
    estimate.nelson_aalen.push_back(
        {step.t, step.H, {step.H * std::exp(-log_spread), step.H * std::exp(log_spread)}});
  });
  return estimate;
}

}  // namespace fiab::analysis
