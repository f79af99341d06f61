#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "analysis/sample.h"

namespace fiab::companion {

// The interactive program's own Weibull fit, beside today's.
struct HistoricWeibull {
  double beta;
  double eta;  // the program's ita
};

// The program's least-squares fit on failure-time data (not for interval
// data): the i-th failure in time order at the mean rank i/(N + 1), N = all
// `units` (suspended ones included, wherever they stand), y = ln(ln(1/(1 -
// F))) on x = ln t, the line from the four plain sums, and beta, ita derived
// exactly as the program derives them. `in_time_order` holds the sample's
// units in time order (its PlotOrder, or its SortedFailures); suspensions
// there are passed over. Nothing when the line cannot be drawn (fewer than
// two distinct failure times).
std::optional<HistoricWeibull> HistoricFit(std::span<const analysis::TimedUnits> in_time_order,
                                           std::uint64_t units);

}  // namespace fiab::companion
