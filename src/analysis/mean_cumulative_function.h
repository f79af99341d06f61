#pragma once

#include <vector>

#include "analysis/normal_bounds.h"
#include "analysis/repairable_systems.h"

namespace fiab::analysis {

// The mean cumulative function at one failure time.
struct McfPoint {
  double t;
  int at_risk;      // the systems observed at t
  double failures;  // the failures of all systems at t
  double mcf;
  double variance;  // Nelson's estimate
  Bounds bounds;    // on the log scale, so they stay above 0
};

// Nelson's estimator of the mean cumulative number of failures per system,
// one point per distinct failure time: the sum over failure times up to t of
// d(t_k) / n(t_k), n counting the systems still observed at t_k (a system
// ends its part in the risk set at the end of its observation). The variance
// is Nelson's, which needs no model of how one system's failures depend on
// each other: the sum over systems of the square of each system's
// accumulated deviation, sum over t_k <= t of (d_i(t_k) - d(t_k)/n(t_k)) /
// n(t_k) while it is observed. Bounds: M exp(-/+ z sqrt(V) / M) at the
// two-sided level `confidence` in (0, 1).
std::vector<McfPoint> MeanCumulativeFunction(const std::vector<RepairableSystem>& systems,
                                             double confidence);

}  // namespace fiab::analysis
