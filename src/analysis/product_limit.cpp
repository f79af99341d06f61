#include "analysis/product_limit.h"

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

ProductLimitEstimate EstimateProductLimit(std::span<const TimedUnits> in_time_order,
                                          double confidence,
                                          std::span<const EntryUnits> entries_in_order) {
  assert(confidence > 0 && confidence < 1);
  const double z = math::NormalUpperQuantile((1 - confidence) / 2);
  std::uint64_t at_risk = 0;
  for (const TimedUnits& units : in_time_order) at_risk += units.count;
  for (const EntryUnits& units : entries_in_order) at_risk -= units.count;
  std::size_t next_entry = 0;
  ProductLimitEstimate estimate;
  double survival = 1;
  double greenwood_sum = 0;  // sum of d / (n (n - d))
  double hazard = 0;
  double aalen_variance = 0;  // sum of d / n^2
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
      const auto n = static_cast<double>(at_risk);
      const auto d = static_cast<double>(failed);
      survival *= 1 - d / n;
      hazard += d / n;
      aalen_variance += d / (n * n);
      std::optional<Bounds> bounds;
      if (failed < at_risk) {
        greenwood_sum += d / (n * (n - d));
        bounds = LogMinusLogBounds(survival, greenwood_sum, z);
      } else {
        survival = 0;
      }
      estimate.kaplan_meier.push_back({time, at_risk, failed, survival, bounds});
      const double log_spread = z * std::sqrt(aalen_variance) / hazard;
      estimate.nelson_aalen.push_back(
          {time, hazard, {hazard * std::exp(-log_spread), hazard * std::exp(log_spread)}});
    }
    at_risk -= removed;
  }
  return estimate;
}

}  // namespace fiab::analysis
