#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "analysis/ks_distribution.h"
#include "analysis/lifetime_distribution.h"
#include "analysis/sample.h"

namespace fiab::analysis {

// How well a fitted distribution matches complete data.
struct GoodnessOfFit {
  double ks_distance;  // D = sup |F_n(t) - F(t)|
  // As for a fully specified F: it overstates the fit when F's parameters
  // come from the same data.
  KsPValue ks_p;
  // A^2; nothing when some failure lies where F or R rounds to 0.
  std::optional<double> anderson_darling;
};

// Kolmogorov-Smirnov and Anderson-Darling against `distribution` for
// complete data: `failures_in_time_order` are exactly timed failures only
// (none suspended, none in an interval) in time order, such as the sample's
// own units put in time order or its SortedFailures. Entries of equal times
// count as SortedFailures merges them, so both give the same figures.
// Nothing when there is no failure.
std::optional<GoodnessOfFit> TestGoodnessOfFit(std::span<const TimedUnits> failures_in_time_order,
                                               const LifetimeDistribution& distribution);

// AICc = 2k - 2 lnL + 2k(k + 1)/(n - k - 1) for k parameters and n units;
// nothing when n - k - 1 <= 0.
std::optional<double> CorrectedAic(double loglik, int parameters, std::uint64_t units);

}  // namespace fiab::analysis
