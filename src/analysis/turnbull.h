#pragma once

#include <optional>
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
  // The sum of count x ln P(unit's observation), less count x ln P(survival
  // to the entry) for the delayed units.
  double loglik;
  int iterations;  // self-consistency steps taken
  // When delayed entry leaves a gap that no unit was watched across (every
  // unit observed after it entered after it): the end of the last interval
  // before the gap. F is 1 there (the likelihood is largest as the masses
  // after it vanish, which they are), and the estimate says nothing of F
  // beyond it; lnL adds the later units' own largest lnL, conditional on
  // survival to the gap.
  std::optional<double> emptied_at;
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
// Delayed units (the sample's entries) make each likelihood conditional on
// survival to the entry, as Turnbull (1976) has it: the innermost intervals
// stay those of the observations, and an interval that begins before an
// entry counts as before it (its mass may lie there, which the likelihood
// prefers). With every unit delayed, F is conditional on survival to the
// first entry.
// Refused when no unit failed, or when the steps allowed run out first.
Result<TurnbullEstimate> EstimateTurnbull(const Sample& sample);

}  // namespace fiab::analysis
