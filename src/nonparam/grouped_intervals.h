#pragma once

#include <cstdint>
#include <optional>

#include "data/list200.h"
#include "data/test_lot.h"

namespace fiab {

// The grouping intervals of a lot laid end to end from time 0. Starts and
// ends are summed wider than 16 bits, so long lots do not wrap. The failure
// total C_i is the 16-bit running total the lot's counts define: the table
// and the quantile both read it, so they always agree.
struct IntervalLayout {
  int count = 0;                              // intervals 1..count are in use
  List200<long> starts;                       // the widths of the intervals before
  List200<long> ends;                         // start plus own width
  List200<double> midpoints;                  // start plus half the width, as a real
  List200<std::int16_t> cumulative_failures;  // failures of intervals 1..i, 16-bit
};

IntervalLayout LayOutIntervals(const TestLot& lot);

// (n_1 * m_1 + ... ) / N, every failure at the midpoint of its interval.
// Empty for a lot without components (N < 1).
std::optional<double> GroupedMeanTime(const TestLot& lot, const IntervalLayout& layout);

// (n_1 * (m_1 - mean)^2 + ... ) / (N - 1). Empty when N < 2.
std::optional<double> GroupedTimeDispersion(const TestLot& lot, const IntervalLayout& layout,
                                            double mean);

// The square root of GroupedTimeDispersion. Empty also when negative failure
// counts have made the dispersion negative.
std::optional<double> GroupedTimeStdDeviation(const TestLot& lot, const IntervalLayout& layout,
                                              double mean);

}  // namespace fiab
