#pragma once

#include <span>
#include <vector>

#include "analysis/analysis_request.h"
#include "analysis/sample.h"
#include "base/uninitialized_vector.h"

namespace fiab::analysis {

// One point of a probability plot: the fraction failed F estimated at t.
struct PlotPoint {
  double t;
  double F;
};
using PlotPointList = UninitializedVector<PlotPoint>;

// The plot points of a sample with the given ranks, in time order. Units are
// ordered by time, failures before suspensions at equal times; interval
// failures stand at their interval's end. kMean, kBenard and kMedian give
// one point per failed unit (tied failures get consecutive ranks) from
// Johnson's adjusted order numbers, n = all units; kKaplanMeier and
// kNelsonAalen one point per distinct failure time. A point with F = 1 is
// left out. Orders a copy of the data (see PlotOrder).
PlotPointList PlotPoints(const Sample& sample, RankMethod ranks);

// The units in the plot's order: by time, failures before suspensions at
// equal times, an interval's failures at the interval's end. One sort, by
// InTimeOrder.
TimedList PlotOrder(const Sample& sample);

// The plot points of units already in PlotOrder, as PlotPoints gives them:
// one ordering of a large sample serves the points and the other users.
PlotPointList PlotPoints(std::span<const TimedUnits> plot_order, RankMethod ranks);

}  // namespace fiab::analysis
