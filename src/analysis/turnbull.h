#pragma once

#include <vector>

#include "analysis/sample.h"
#include "base/result.h"

namespace fiab::analysis {

// One of Turnbull's innermost intervals, [start, end] for an exact failure
// time (start = end), otherwise (start, end]; end is infinite for the
// interval after the largest time of a unit still working. `F` is the
// estimate of F at `end`: the masses up to and including this one.
struct TurnbullInterval {
  double start;
  double end;
  double mass;
  double F;
};

struct TurnbullEstimate {
  std::vector<TurnbullInterval> intervals;  // in time order, masses summing to 1
  double loglik;                            // sum of count x ln P(unit's observation)
  int iterations;                           // self-consistency steps taken
};

// The steps stop when lnL rises by less than this from one to the next and
// lies provably within this of its maximum (see the gap in turnbull.cpp):
// a rise alone can be tiny far from the maximum where a mass creeps to 0.
inline constexpr double kTurnbullLogLikTolerance = 1e-10;

// Turnbull's nonparametric maximum likelihood estimate of F for exact
// failures, suspensions (right censoring) and failures in intervals: the
// masses on the innermost intervals, found by the self-consistency (EM)
// algorithm, each of its rounds led by a step of the iterative convex
// minorant and its steps extrapolated by SQUAREM (Varadhan and Roland
// 2008). Every step keeps the fixed point and raises lnL; together they
// reach it in tens of rounds where the plain steps take many thousands
// (10^4 units seen in intervals of their own: 0.04 s, bench/turnbull_speed.sh).
// Refused when no unit failed, or when the steps allowed run out first.
Result<TurnbullEstimate> EstimateTurnbull(const Sample& sample);

}  // namespace fiab::analysis
