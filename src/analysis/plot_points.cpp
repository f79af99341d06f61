#include "analysis/plot_points.h"

#include <algorithm>
#include <boost/math/distributions/beta.hpp>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

#include "analysis/math_policy.h"
#include "analysis/product_limit.h"
#include "analysis/time_order.h"
#include "analysis/turnbull.h"
#include "analysis/unit_counts.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {

namespace {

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
      const boost::math::beta_distribution<double, math::Policy> ranks_beta(order_number,
                                                              units - order_number + 1);
      return boost::math::quantile(ranks_beta, 0.5);
    }
    case RankMethod::kKaplanMeier:
    case RankMethod::kNelsonAalen:
    case RankMethod::kTurnbull:
      break;
  }
  assert(false && "not an order-number rank");
  return 0;
}

// A Turnbull mass below this is no point of the plot.
constexpr double kTurnbullPlottedMass = 1e-12;

// How many points a group of failed units gets.
std::uint32_t PointsOfFailures(std::uint32_t count) { return std::min(count, kMostPointsOfATie); }

// A block's product of the factors below, and the points its groups make.
struct BlockRanks {
  double factor = 1;
  std::size_t points = 0;
};

// The units entered before a time: those watched from the start, and the
// delayed ones whose entry is earlier. Without delayed units, all of them.
class EnteredUnits {
 public:
  EnteredUnits(std::span<const EntryUnits> entries_in_order, std::uint64_t units)
      : entries_(entries_in_order), units_(static_cast<double>(units)) {
    std::uint64_t delayed = 0;
    for (const EntryUnits& entry : entries_) delayed += entry.count;
    from_start_ = units - delayed;
    entered_.reserve(entries_.size());
    for (const EntryUnits& entry : entries_) {
      entered_.push_back(entered_.empty() ? entry.count : entered_.back() + entry.count);
    }
  }

  double Before(double time) const {
    if (entries_.empty()) return units_;
    const auto past =
        std::lower_bound(entries_.begin(), entries_.end(), time,
                         [](const EntryUnits& entry, double t) { return entry.time < t; });
    const auto earlier = static_cast<std::size_t>(past - entries_.begin());
    return static_cast<double>(from_start_ + (earlier == 0 ? 0 : entered_[earlier - 1]));
  }

 private:
  std::span<const EntryUnits> entries_;
  double units_;
  std::uint64_t from_start_ = 0;
  std::vector<std::uint64_t> entered_;  // delayed units entered up to each entry
};

// Johnson's adjusted order numbers: each failure's order number grows by
// (n + 1 - previous) / (1 + units at risk at it), so a suspension spreads
// its share over the failures that follow it. One point per failed unit, or
// per run of a large tie. The units at risk are those entered before the
// failure's time and not yet failed or removed before it: without delayed
// units the units at or after it, Johnson's own count; with them the risk
// set of the product limit, so that n + 1 - j falls by the factors
// (1 + at risk - c) / (1 + at risk), Kaplan-Meier's with one more unit.
//
// With R = n + 1 - order number and A = 1 + units at risk before a group of
// c failures, each of them adds R / A, and the group leaves R (A - c) / A:
// R at any place is a product of such factors. Blocks of groups first take
// their units, their points and the product of their factors, side by
// side; then each block, knowing R, the units and the points before it,
// makes its points.
PlotPointList OrderNumberPoints(std::span<const TimedUnits> ordered,
                                std::span<const EntryUnits> entries_in_order, RankMethod ranks) {
  const std::vector<RunningCounts> before = CountsBeforeBlocks(ordered);
  const RunningCounts& total = before.back();
  const auto units = static_cast<double>(total.units);
  const EnteredUnits entered(entries_in_order, total.units);
  const std::vector<BlockRanks> blocks =
      MapBlocks<BlockRanks>(ordered.size(), [&](std::size_t begin, std::size_t end) {
        BlockRanks block;
        auto units_before = static_cast<double>(before[begin / kBlockItems].units);
        for (const TimedUnits& group : ordered.subspan(begin, end - begin)) {
          const auto count = static_cast<double>(group.count);
          if (group.observation == Observation::kFailure) {
            const double at_risk = entered.Before(group.time) + 1 - units_before;
            block.factor *= (at_risk - count) / at_risk;
            block.points += PointsOfFailures(group.count);
          }
          units_before += count;
        }
        return block;
      });
  std::vector<double> remaining_before(blocks.size());
  std::vector<std::size_t> points_before(blocks.size());
  double remaining = units + 1;
  std::size_t points_so_far = 0;
  for (std::size_t block = 0; block < blocks.size(); ++block) {
    remaining_before[block] = remaining;
    points_before[block] = points_so_far;
    remaining *= blocks[block].factor;
    points_so_far += blocks[block].points;
  }
  PlotPointList points(points_so_far);
  ForEachBlock(ordered.size(), [&](std::size_t begin, std::size_t end) {
    const std::size_t block = begin / kBlockItems;
    double left = remaining_before[block];
    auto units_before = static_cast<double>(before[block].units);
    std::size_t next = points_before[block];
    for (const TimedUnits& group : ordered.subspan(begin, end - begin)) {
      const auto count = static_cast<double>(group.count);
      if (group.observation == Observation::kFailure) {
        const double at_risk = entered.Before(group.time) + 1 - units_before;
        const double increment = left / at_risk;
        const double first_order = units + 1 - left;
        if (group.count <= kMostPointsOfATie) {
          double order_number = first_order;
          for (std::uint32_t k = 0; k < group.count; ++k) {
            order_number += increment;
            points[next++] = {group.time, FailedFractionFromOrder(ranks, order_number, units)};
          }
        } else {
          // The first and the last unit are points of their own, so the
          // tie's points reach from the one's rank to the other's. The units
          // between are cut into 14 runs as even as can be, run i ending at
          // unit c - 1 - floor((14 - i) (c - 2) / 14), each a point with
          // the mean of its units' order numbers: the runs then weigh on a
          // paper as their units do, within a midpoint rule's error.
          const auto point_at = [&](double unit, std::uint64_t units_of_point) {
            const double order_number = first_order + unit * increment;
            points[next++] = {group.time, FailedFractionFromOrder(ranks, order_number, units),
                              static_cast<std::uint32_t>(units_of_point)};
          };
          point_at(1, 1);
          const std::uint64_t inner = group.count - 2;
          constexpr std::uint64_t kRuns = kMostPointsOfATie - 2;
          std::uint64_t last_before = 1;
          for (std::uint64_t run = 1; run <= kRuns; ++run) {
            const std::uint64_t last = group.count - 1 - (kRuns - run) * inner / kRuns;
            point_at(static_cast<double>(last_before + 1 + last) / 2, last - last_before);
            last_before = last;
          }
          point_at(group.count, 1);
        }
        left *= (at_risk - count) / at_risk;
      }
      units_before += count;
    }
  });
  return points;
}

// Kaplan-Meier's product-limit F, or Nelson-Aalen's F = 1 - exp(-H): one
// point per distinct failure time, from the product-limit walk.
PlotPointList ProductLimitPoints(std::span<const TimedUnits> ordered,
                                 std::span<const EntryUnits> entries_in_order, RankMethod ranks) {
  PlotPointList points;
  WalkProductLimit(ordered, entries_in_order, [&](const ProductLimitStep& step) {
    const double fraction = ranks == RankMethod::kKaplanMeier ? 1 - step.R : -math::Expm1(-step.H);
    points.push_back({step.t, fraction});
  });
  return points;
}

// Turnbull's F at the end of each innermost interval that holds a mass
// (a mass of a few ulps is one the steps have not yet taken to 0).
PlotPointList TurnbullPoints(const Sample& sample) {
  PlotPointList points;
  const Result<TurnbullEstimate> estimate = EstimateTurnbull(sample);
  if (!estimate) return points;
  for (const TurnbullInterval& interval : estimate->intervals) {
    if (interval.mass > kTurnbullPlottedMass && interval.F < 1) {
      points.push_back({interval.end, interval.F});
    }
  }
  return points;
}

}  // namespace

TimedList PlotOrder(const Sample& sample) {
  if (sample.intervals.empty()) return InTimeOrder(sample.timed);
  const std::size_t timed = sample.timed.size();
  TimedList ordered(timed + sample.intervals.size());
  ForEachBlock(ordered.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      ordered[i] = i < timed ? sample.timed[i]
                             : TimedUnits{sample.intervals[i - timed].end, Observation::kFailure,
                                          sample.intervals[i - timed].count};
    }
  });
  return InTimeOrder(ordered);
}

RankMethod PlotRanks(const Sample& sample, RankMethod asked) {
  return sample.intervals.empty() ? asked : RankMethod::kTurnbull;
}

PlotPointList PlotPoints(const Sample& sample, RankMethod ranks) {
  if (ranks == RankMethod::kTurnbull && !sample.intervals.empty()) return TurnbullPoints(sample);
  return PlotPoints(PlotOrder(sample), sample.entries, ranks);
}

PlotPointList PlotPoints(std::span<const TimedUnits> ordered, std::span<const EntryUnits> entries,
                         RankMethod ranks) {
  if (ranks == RankMethod::kTurnbull) ranks = RankMethod::kKaplanMeier;
  const std::vector<EntryUnits> entries_in_order = EntriesInOrder(entries);
  PlotPointList points = ranks == RankMethod::kKaplanMeier || ranks == RankMethod::kNelsonAalen
                             ? ProductLimitPoints(ordered, entries_in_order, ranks)
                             : OrderNumberPoints(ordered, entries_in_order, ranks);
  // F = 1 has no place on Weibull paper (y would be infinite). F never
  // falls along the order, so such points are the last ones.
  while (!points.empty() && points.back().F >= 1) points.pop_back();
  return points;
}

}  // namespace fiab::analysis
