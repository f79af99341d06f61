#pragma once

#include <vector>

#include "analysis/normal_bounds.h"
#include "analysis/repairable_systems.h"
#include "base/result.h"

namespace fiab::analysis {

// How the bounds of the power-law process were found.
enum class PowerLawBoundsMethod {
  kChiSquare,  // one system: the exact chi-square laws of beta and lambda
  kFisher,     // several systems: the observed information, on the log scale
};

// The power-law (Crow-AMSAA) process of every system's failures: the
// intensity u(t) = lambda beta t^(beta - 1), so E N(t) = lambda t^beta.
struct PowerLawFit {
  double beta;
  double lambda;  // in the data's time unit, to the power -beta
  Bounds beta_bounds;
  Bounds lambda_bounds;
  PowerLawBoundsMethod bounds_method;
  double end;               // the largest end of observation
  double intensity_at_end;  // u(end)
  double mtbf_at_end;       // 1 / u(end)
  int failures;
};

// The maximum likelihood estimates over all systems, each observed over
// (0, end] and ended by time or by its last failure as it says:
// beta is the root of its score (N / sum of ln(end / t_ij) when every system
// ends at one time), lambda = N / sum of end_i^beta.
// For one system the bounds are the exact ones (2 N beta / beta^ follows
// chi-square with 2N degrees of freedom when the test ends by time, 2(N - 1)
// when it ends at a failure; lambda's from 2 lambda end^beta^ with 2N and
// 2N + 2, or 2N and 2N); for several, Fisher's on ln beta and ln lambda.
// Refused when there is no failure, or when every failure stands at its
// system's end (the sum of logarithms is 0: beta has no finite estimate).
Result<PowerLawFit> FitPowerLaw(const std::vector<RepairableSystem>& systems, double confidence);

}  // namespace fiab::analysis
