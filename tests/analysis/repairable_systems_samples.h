#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "analysis/repairable_systems.h"

namespace fiab::analysis::testing {

// Three systems small enough to follow by hand: A ended by time at 10, B by
// time at 6, C at its last failure, 8.
inline std::vector<RepairableSystem> ThreeSystems() {
  return {{"A", {2, 5}, 10, Termination::kTime},
          {"B", {5}, 6, Termination::kTime},
          {"C", {1, 8}, 8, Termination::kFailure}};
}

// A power-law process with intensity lambda beta t^(beta - 1) observed over
// (0, end]: a Poisson number of failures of mean lambda end^beta, each at
// end U^(1/beta), U uniform, in time order.
inline RepairableSystem SimulatedSystem(std::mt19937_64& random, double lambda, double beta,
                                        double end) {
  std::poisson_distribution<int> count(lambda * std::pow(end, beta));
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  RepairableSystem system{"s", {}, end, Termination::kTime};
  const int n = count(random);
  for (int i = 0; i < n; ++i) system.failure_times.push_back(end * std::pow(uniform(random), 1 / beta));
  std::sort(system.failure_times.begin(), system.failure_times.end());
  return system;
}

}  // namespace fiab::analysis::testing
