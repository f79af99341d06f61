#pragma once

#include <cstdint>
#include <initializer_list>

#include "data/test_lot.h"

namespace fiab::testing {

// A parametric lot of N components with the given failure times.
inline TestLot WeibullLot(std::int16_t component_count, std::initializer_list<int> times) {
  TestLot lot;
  lot.ComponentCount = component_count;
  lot.IsParametric = true;
  int i = 0;
  for (const int t : times) lot.FailureTimes[++i] = static_cast<std::int16_t>(t);
  lot.FailureCount = static_cast<std::int16_t>(i);
  return lot;
}

}  // namespace fiab::testing
