#include "analysis/plot_points.h"

#include <boost/math/distributions/beta.hpp>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

#include "analysis/time_order.h"

namespace fiab::analysis {

namespace {

std::uint64_t TotalUnits(std::span<const TimedUnits> ordered) {
  std::uint64_t total = 0;
  for (const TimedUnits& units : ordered) total += units.count;
  return total;
}

std::size_t FailedUnits(std::span<const TimedUnits> ordered) {
  std::size_t failed = 0;
  for (const TimedUnits& units : ordered) {
    if (units.observation == Observation::kFailure) failed += units.count;
  }
  return failed;
}

double FailedFractionFromOrder(RankMethod ranks, double order_number, double units) {
  switch (ranks) {
    case RankMethod::kMean:
      return order_number / (units + 1);
    case RankMethod::kBenard:
      return (order_number - 0.3) / (units + 0.4);
    case RankMethod::kMedian: {
      // A symmetric Beta has its median at 1/2 exactly; Boost 1.74's
      // quantile throws for Beta(5, 5) at 1/2, the middle unit of nine.
      if (order_number == units - order_number + 1) return 0.5;
      const boost::math::beta_distribution<double> ranks_beta(order_number,
                                                              units - order_number + 1);
      return boost::math::quantile(ranks_beta, 0.5);
    }
    case RankMethod::kKaplanMeier:
    case RankMethod::kNelsonAalen:
      break;
  }
  assert(false && "not an order-number rank");
  return 0;
}

// Johnson's adjusted order numbers: each failure's order number grows by
// (n + 1 - previous) / (1 + units at or after it), so a suspension spreads
// its share over the failures that follow it. One point per failed unit.
std::vector<PlotPoint> OrderNumberPoints(std::span<const TimedUnits> ordered, RankMethod ranks) {
  const auto units = static_cast<double>(TotalUnits(ordered));
  std::vector<PlotPoint> points;
  points.reserve(FailedUnits(ordered));
  double order_number = 0;
  double units_before = 0;  // units earlier in the order
  for (const TimedUnits& group : ordered) {
    if (group.observation == Observation::kFailure) {
      // The increment is the same for every unit of a run of failures.
      const double increment = (units + 1 - order_number) / (units + 1 - units_before);
      for (std::uint32_t k = 0; k < group.count; ++k) {
        order_number += increment;
        points.push_back({group.time, FailedFractionFromOrder(ranks, order_number, units)});
      }
    }
    units_before += group.count;
  }
  return points;
}

// Kaplan-Meier's product-limit F, or Nelson-Aalen's F = 1 - exp(-H): one
// point per distinct failure time; suspensions at that time are still at risk.
std::vector<PlotPoint> ProductLimitPoints(std::span<const TimedUnits> ordered, RankMethod ranks) {
  std::vector<PlotPoint> points;
  auto at_risk = static_cast<double>(TotalUnits(ordered));
  double survival = 1;
  double cumulative_hazard = 0;
  for (std::size_t i = 0; i < ordered.size();) {
    const double time = ordered[i].time;
    double failed = 0;
    double removed = 0;
    for (; i < ordered.size() && ordered[i].time == time; ++i) {
      if (ordered[i].observation == Observation::kFailure) failed += ordered[i].count;
      removed += ordered[i].count;
    }
    if (failed > 0) {
      survival *= 1 - failed / at_risk;
      cumulative_hazard += failed / at_risk;
      const double fraction =
          ranks == RankMethod::kKaplanMeier ? 1 - survival : -std::expm1(-cumulative_hazard);
      points.push_back({time, fraction});
    }
    at_risk -= removed;
  }
  return points;
}

}  // namespace

std::vector<TimedUnits> PlotOrder(const Sample& sample) {
  std::vector<TimedUnits> ordered;
  ordered.reserve(sample.timed.size() + sample.intervals.size());
  ordered.insert(ordered.end(), sample.timed.begin(), sample.timed.end());
  for (const IntervalUnits& units : sample.intervals) {
    ordered.push_back({units.end, Observation::kFailure, units.count});
  }
  return InTimeOrder(std::move(ordered));
}

std::vector<PlotPoint> PlotPoints(const Sample& sample, RankMethod ranks) {
  return PlotPoints(PlotOrder(sample), ranks);
}

std::vector<PlotPoint> PlotPoints(std::span<const TimedUnits> ordered, RankMethod ranks) {
  std::vector<PlotPoint> points =
      ranks == RankMethod::kKaplanMeier || ranks == RankMethod::kNelsonAalen
          ? ProductLimitPoints(ordered, ranks)
          : OrderNumberPoints(ordered, ranks);
  // F = 1 has no place on Weibull paper (y would be infinite).
  std::erase_if(points, [](const PlotPoint& point) { return point.F >= 1; });
  return points;
}

}  // namespace fiab::analysis
