#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "analysis/sample.h"

namespace fiab::analysis {

// A large sample's timed units grouped, failures and suspensions apart,
// into kGroupBins bins of equal width in ln t, each bin one row at its
// units' mean ln t with their count; intervals and entries as they are.
// Every unit stays: the likelihood of two Weibull parts differs from the
// sample's by a smooth term of about n h^2 (h the width), thousandths on
// 10^6 units, where a thinned copy differs by its sampling noise. So a
// search on it ends close to where the same search on the sample would.
inline constexpr std::size_t kGroupBins = std::size_t{1} << 16;

// The grouped copy of `sample` (`log_times` the ln t of its timed rows),
// or nothing when it would keep more than a quarter of the rows, intervals
// counted.
std::optional<Sample> GroupedByLogTime(const Sample& sample, std::span<const double> log_times);

}  // namespace fiab::analysis
