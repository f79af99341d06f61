#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/analysis_request.h"
#include "analysis/sample.h"
#include "base/uninitialized_vector.h"

namespace fiab::analysis {

// One point of a probability plot: the fraction failed F estimated at t.
// `count` is how many of the plot's points it stands for: 1, or the units of
// a run in a large tie (see kMostPointsOfATie); sums over the points (the
// lines and correlations on a paper) weigh each by its count.
struct PlotPoint {
  double t;
  double F;
  std::uint32_t count = 1;
};
using PlotPointList = UninitializedVector<PlotPoint>;

// A tie of more failed units than this, at one time, is given this many
// points, not one per unit: its first and its last unit are points of their
// own, so its points reach from the one's rank to the other's as one point
// per unit would; the units between are cut into runs as even as can be,
// each a point of the mean order number of its units, with the run's units
// as its count. So 4e8 units failed at one time are 16 points, and the
// points cost memory and time per row of the data; a tie of at most 16
// units keeps one point per unit.
inline constexpr std::uint32_t kMostPointsOfATie = 16;

// The plot points of a sample with the given ranks, in time order. Units are
// ordered by time, failures before suspensions at equal times; interval
// failures stand at their interval's end. kMean, kBenard and kMedian give
// one point per failed unit (tied failures get consecutive ranks; a large
// tie fewer, see kMostPointsOfATie) from Johnson's adjusted order numbers,
// n = all units, the units at risk counted from their entry when delayed
// (see OrderNumberPoints in plot_points.cpp); kKaplanMeier and kNelsonAalen
// one point per distinct failure time, each of count 1, from the
// product-limit walk with its delayed entries (WalkProductLimit);
// kTurnbull one point per innermost interval that holds a mass, at its end
// with F there (Kaplan-Meier's points for data without intervals, where the
// two are one estimate; none when the estimate cannot be made). A point
// with F = 1 is left out. Orders a copy of the data (see PlotOrder).
PlotPointList PlotPoints(const Sample& sample, RankMethod ranks);

// The ranks a sample is plotted with: any asked for data of exact times;
// for data with intervals, Turnbull's estimate whatever was asked, since
// ranks of the intervals' ends misstate F wherever the intervals are wide.
RankMethod PlotRanks(const Sample& sample, RankMethod asked);

// The units in the plot's order: by time, failures before suspensions at
// equal times, an interval's failures at the interval's end. One sort, by
// InTimeOrder.
TimedList PlotOrder(const Sample& sample);

// The plot points of units already in PlotOrder, with the sample's entries
// (in any order), as PlotPoints gives them: one ordering of a large sample
// serves the points and the other users. Of data without intervals only
// (kTurnbull is Kaplan-Meier's here).
PlotPointList PlotPoints(std::span<const TimedUnits> plot_order,
                         std::span<const EntryUnits> entries, RankMethod ranks);

}  // namespace fiab::analysis
