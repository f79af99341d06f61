#pragma once

#include <cstdint>
#include <initializer_list>

#include "data/test_lot.h"
#include "support/lot_builders.h"

namespace fiab::testing {

// A parametric lot of N components with the given failure times.
inline TestLot WeibullLot(std::int16_t component_count, std::initializer_list<int> times) {
  return FailureTimeLot(component_count, times, TimesEstimation::kParametric);
}

}  // namespace fiab::testing
