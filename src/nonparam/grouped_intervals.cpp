/*
 * Lays a lot's intervals along one time axis and estimates the mean, dispersion and standard
 * deviation of the time to failure from that layout. The layout is built first and must come from
 * the same lot, because the sums pair the lot's failure counts with the layout's midpoints by
 * index. The mean is then passed on to the two spread functions.
 */
#include "nonparam/grouped_intervals.h"

#include <cmath>

namespace fiab {

IntervalLayout LayOutIntervals(const TestLot& lot) {
  IntervalLayout layout;
  layout.count = EntriesOf(lot.IntervalCount);
  long start = 0;
  std::int16_t failures = 0;
  for (int i = 1; i <= layout.count; ++i) {
    const long width = lot.IntervalWidths[i];
    // A 16-bit sum: past 32767 it wraps, as the lot's own counts do.
    failures = static_cast<std::int16_t>(failures + lot.IntervalFailures[i]);
    // Widths 10 and 20 with 2 and 3 failures give starts 0 and 10, ends 10 and 30, midpoints 5 and
    // 20, and running totals 2 and 5.
    layout.starts[i] = start;
    layout.ends[i] = start + width;
    layout.midpoints[i] = static_cast<double>(start) + static_cast<double>(width) / 2.0;
    layout.cumulative_failures[i] = failures;
    start += width;
  }
  return layout;
}

std::optional<double> GroupedMeanTime(const TestLot& lot, const IntervalLayout& layout) {
  if (lot.ComponentCount == 0) return std::nullopt;
  double sum = 0.0;
  for (int i = 1; i <= layout.count; ++i) {
    sum += static_cast<double>(lot.IntervalFailures[i]) * layout.midpoints[i];
  }
  // With midpoints 5 and 20, counts 2 and 3, and N = 5, this is (10 + 60) / 5 = 14.
  return sum / static_cast<double>(lot.ComponentCount);
}

std::optional<double> GroupedTimeDispersion(const TestLot& lot, const IntervalLayout& layout,
                                            double mean) {
  if (lot.ComponentCount == 1) return std::nullopt;
  double sum = 0.0;
  for (int i = 1; i <= layout.count; ++i) {
    const double distance = layout.midpoints[i] - mean;
    sum += static_cast<double>(lot.IntervalFailures[i]) * (distance * distance);
  }
  return sum / static_cast<double>(lot.ComponentCount - 1);
}

std::optional<double> GroupedTimeStdDeviation(const TestLot& lot, const IntervalLayout& layout,
                                              double mean) {
  const std::optional<double> dispersion = GroupedTimeDispersion(lot, layout, mean);
  if (!dispersion || *dispersion < 0.0) return std::nullopt;
  return std::sqrt(*dispersion);
}

}  // namespace fiab
