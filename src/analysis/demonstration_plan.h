#pragma once

#include <optional>

#include "base/result.h"

namespace fiab::analysis {

// What a reliability demonstration test must show and what is fixed of it.
struct PlanRequest {
  double reliability = 0;  // r in (0, 1): R(at) >= r is to be shown
  double at = 0;           // the mission time t > 0
  double confidence = 0;   // C in (0, 1)
  int failures = 0;        // f >= 0: the test passes with at most f failures
  std::optional<double> beta;       // an assumed Weibull shape: T counts as (T/t)^beta missions
  std::optional<double> units;      // N: the test time each unit needs is asked
  std::optional<double> test_time;  // T: the units needed are asked
  std::optional<double> true_reliability;  // another R(at) to give the chance of passing at
};

// The plan: a whole number of units and the test time each runs, and the
// probability that such a test is passed.
struct Plan {
  double units;
  double test_time;
  double missions;              // (T/t)^beta, 1 without beta
  double pass_at_reliability;   // P(at most f failures) when R(at) = r, <= 1 - C
  std::optional<double> pass_at_true_reliability;
};

// The binomial demonstration: each unit tested for T survives with
// probability r^m, m the missions it stands for, and the test shows
// R(t) >= r at confidence C when P(at most f failures | r) <= 1 - C. Exact
// binomial sums (the regularised incomplete beta function). Asked for the
// units, the answer is the smallest whole number that meets C; asked for
// the test time (with beta), the shortest time. Refused when nothing can
// meet it: f >= N, or more units than 10^12 would be needed.
Result<Plan> PlanDemonstration(const PlanRequest& request);

// The exponential test: the total time on test that shows an MTBF of at
// least `mtbf` at confidence C with at most f failures, T = M chi2(C; 2f+2)
// / 2, and the chance of passing when the MTBF is exactly M (a Poisson
// count of mean T / M at most f).
struct MtbfPlan {
  double total_test_time;
  double pass_at_mtbf;
};
MtbfPlan PlanMtbfDemonstration(double mtbf, double confidence, int failures);

}  // namespace fiab::analysis
