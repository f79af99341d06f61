#include "analysis/mean_cumulative_function.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace fiab::analysis {
namespace {

struct Failure {
  double t;
  std::size_t system;
};

// The failures of every system in time order.
std::vector<Failure> FailuresInTimeOrder(const std::vector<RepairableSystem>& systems) {
  std::vector<Failure> failures;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    for (const double t : systems[i].failure_times) failures.push_back({t, i});
  }
  std::sort(failures.begin(), failures.end(), [](const Failure& a, const Failure& b) {
    return a.t < b.t || (a.t == b.t && a.system < b.system);
  });
  return failures;
}

// The systems in the order their observation ends.
std::vector<std::size_t> SystemsByEnd(const std::vector<RepairableSystem>& systems) {
  std::vector<std::size_t> order(systems.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&systems](std::size_t a, std::size_t b) {
    return systems[a].end < systems[b].end;
  });
  return order;
}

}  // namespace

// Each system's accumulated deviation is a_i(t) = F_i(t) - C(t) while it is
// observed, F_i the sum of its own d_i / n, C the sum of d / n^2; once its
// observation ends it stays as it was. So the variance is kept as sums over
// the systems still observed (of F_i and F_i^2) and the sum of the squares
// of those that ended: one pass over the failures and the ends, whatever the
// number of systems.
std::vector<McfPoint> MeanCumulativeFunction(const std::vector<RepairableSystem>& systems,
                                             double confidence) {
  const std::vector<Failure> failures = FailuresInTimeOrder(systems);
  const std::vector<std::size_t> by_end = SystemsByEnd(systems);
  std::vector<double> own(systems.size(), 0.0);  // F_i
  double own_sum = 0;                            // sum of F_i over the observed systems
  double own_squares = 0;                        // sum of F_i^2 over them
  double ended_squares = 0;                      // sum of a_i^2 over the ended ones
  double common = 0;                             // C
  double mcf = 0;
  std::size_t ended = 0;
  const TwoSidedNormal normal(confidence);
  std::vector<McfPoint> points;
  for (std::size_t k = 0; k < failures.size();) {
    const double t = failures[k].t;
    while (ended < by_end.size() && systems[by_end[ended]].end < t) {
      const double deviation = own[by_end[ended]] - common;
      ended_squares += deviation * deviation;
      own_sum -= own[by_end[ended]];
      own_squares -= own[by_end[ended]] * own[by_end[ended]];
      ++ended;
    }
    const double at_risk = static_cast<double>(systems.size() - ended);
    std::size_t last = k;
    while (last < failures.size() && failures[last].t == t) ++last;
    const double failed = static_cast<double>(last - k);
    for (; k < last; ++k) {
      double& f = own[failures[k].system];
      own_sum -= f;
      own_squares -= f * f;
      f += 1.0 / at_risk;
      own_sum += f;
      own_squares += f * f;
    }
    common += failed / (at_risk * at_risk);
    mcf += failed / at_risk;
    const double variance = std::max(
        0.0, own_squares - 2 * common * own_sum + at_risk * common * common + ended_squares);
    points.push_back({t, static_cast<int>(at_risk), failed, mcf, variance,
                      normal.AroundLog(std::log(mcf), variance / (mcf * mcf))});
  }
  return points;
}

}  // namespace fiab::analysis
