#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "analysis/sample.h"

namespace fiab::analysis::testing {

// A sample of single failures at the given times.
inline Sample Failures(const std::vector<double>& times) {
  Sample sample;
  for (double time : times) sample.timed.push_back({time, Observation::kFailure, 1});
  return sample;
}

// Adds single suspensions at the given times.
inline Sample WithSuspensions(Sample sample, const std::vector<double>& times) {
  for (double time : times) sample.timed.push_back({time, Observation::kSuspension, 1});
  return sample;
}

}  // namespace fiab::analysis::testing
