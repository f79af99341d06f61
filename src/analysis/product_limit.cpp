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

std::vector<ProductLimitStep> ProductLimitSteps(std::span<const TimedUnits> in_time_order,
                                                std::span<const EntryUnits> entries_in_order) {
  // The units not yet entered are left out of the risk set until their entry.
  std::uint64_t at_risk = 0;
  for (const TimedUnits& units : in_time_order) at_risk += units.count;
  for (const EntryUnits& units : entries_in_order) at_risk -= units.count;
  std::size_t next_entry = 0;
  std::vector<ProductLimitStep> steps;
  double survival = 1;
  double hazard = 0;
  for (std::size_t i = 0; i < in_time_order.size();) {
    const double time = in_time_order[i].time;
    for (; next_entry < entries_in_order.size() && entries_in_order[next_entry].time < time;
         ++next_entry) {
      at_risk += entries_in_order[next_entry].count;
    }
    std::uint64_t failed = 0;
    std::uint64_t removed = 0;
    for (; i < in_time_order.size() && in_time_order[i].time == time; ++i) {
      if (in_time_order[i].observation == Observation::kFailure) failed += in_time_order[i].count;
      removed += in_time_order[i].count;
    }
    if (failed > 0) {
      assert(failed <= at_risk && "a failed unit entered before its time");
      const auto n = static_cast<double>(at_risk);
      const auto d = static_cast<double>(failed);
      survival = failed < at_risk ? survival * (1 - d / n) : 0;
      hazard += d / n;
      steps.push_back({time, at_risk, failed, survival, hazard});
    }
    at_risk -= removed;
  }
  return steps;
}

ProductLimitEstimate EstimateProductLimit(std::span<const TimedUnits> in_time_order,
                                          double confidence,
                                          std::span<const EntryUnits> entries_in_order) {
  assert(confidence > 0 && confidence < 1);
  const double z = math::NormalUpperQuantile((1 - confidence) / 2);
  ProductLimitEstimate estimate;
  double greenwood_sum = 0;   // sum of d / (n (n - d))
  double aalen_variance = 0;  // sum of d / n^2
  for (const ProductLimitStep& step : ProductLimitSteps(in_time_order, entries_in_order)) {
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
  }
  return estimate;
}

}  // namespace fiab::analysis
