#pragma once

#include <string>
#include <vector>

namespace fiab::analysis {

// How the observation of a repairable system ended.
enum class Termination {
  kTime,     // at a time of its own (an end row), after its last failure or at it
  kFailure,  // at its last failure
};

// One repairable system as observed from time 0: its failures in time order
// (equal times are failures at once) and the end of its observation.
struct RepairableSystem {
  std::string name;
  std::vector<double> failure_times;  // each finite, > 0, non-decreasing
  double end = 0;                     // >= the last failure, > 0
  Termination termination = Termination::kTime;
};

}  // namespace fiab::analysis
