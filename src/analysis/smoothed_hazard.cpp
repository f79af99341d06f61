/*
 * Turns the steps of a cumulative hazard into a smooth rate, and picks a smoothing width from the
 * spread of the failure times. The two functions are independent: the caller passes the width,
 * which must be positive, and both need at least one row, in time order.
 */
#include "analysis/smoothed_hazard.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace fiab::analysis {
namespace {

// The area of Epanechnikov's kernel from -1 to u (|u| <= 1).
double KernelAreaTo(double u) { return 0.5 + 0.75 * u - 0.25 * u * u * u; }

// The time below which `share` of the failures lie.
double FailureQuantile(std::span<const KaplanMeierRow> rows, double failures, double share) {
  double below = 0;
  for (const KaplanMeierRow& row : rows) {
    below += static_cast<double>(row.failures);
    if (below >= share * failures) return row.t;
  }
  return rows.back().t;
}

}  // namespace

double SmoothedHazard(std::span<const NelsonAalenRow> nelson_aalen, double bandwidth, double t) {
  assert(bandwidth > 0 && !nelson_aalen.empty());
  const double last = nelson_aalen.back().t;
  // The share of the kernel around t that lies within [0, last].
  const double from = std::max(-1.0, -t / bandwidth);
  const double to = std::min(1.0, (last - t) / bandwidth);
  // At t = 0 with `last` beyond the bandwidth, from = 0 and to = 1 leave 0.5, so the sum is
  // doubled. Past last + bandwidth nothing is left, and the return below avoids dividing by 0.
  const double area = to > from ? KernelAreaTo(to) - KernelAreaTo(from) : 0;
  if (area <= 0) return 0;
  double sum = 0;
  double previous_h = 0;
  for (const NelsonAalenRow& row : nelson_aalen) {
    const double u = (t - row.t) / bandwidth;
    if (std::fabs(u) < 1) sum += 0.75 * (1 - u * u) * (row.H - previous_h);
    // Advances for rows outside the window too, or the first row inside would take all the hazard
    // before it as its own step.
    previous_h = row.H;
  }
  return sum / bandwidth / area;
}

double DefaultHazardBandwidth(std::span<const KaplanMeierRow> kaplan_meier) {
  assert(!kaplan_meier.empty());
  double failures = 0;
  double sum = 0;
  for (const KaplanMeierRow& row : kaplan_meier) {
    failures += static_cast<double>(row.failures);
    sum += static_cast<double>(row.failures) * row.t;
  }
  const double mean = sum / failures;
  double squares = 0;
  for (const KaplanMeierRow& row : kaplan_meier) {
    squares += static_cast<double>(row.failures) * (row.t - mean) * (row.t - mean);
  }
  const double sd = failures > 1 ? std::sqrt(squares / (failures - 1)) : 0;
  const double iqr =
      FailureQuantile(kaplan_meier, failures, 0.75) - FailureQuantile(kaplan_meier, failures, 0.25);
  // Quartiles at one time give an IQR of 0 although the times may still spread.
  const double spread = iqr > 0 ? std::min(sd, iqr / 1.349) : sd;
  const double bandwidth = 2.34 * spread * std::pow(failures, -0.2);
  // Without failures the product is 0 times infinity, a NaN, which also fails this test.
  return bandwidth > 0 ? bandwidth : kaplan_meier.back().t / 10;
}

}  // namespace fiab::analysis
