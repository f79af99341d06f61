#pragma once

#include <cassert>
#include <cmath>

namespace fiab {

// To the nearest whole number, halves away from zero: 0.5 gives 1, 2.5 gives
// 3, -0.5 gives -1. The value must be finite and fit in a long; callers bring
// anything larger into range first.
inline long RoundHalfAway(double value) {
  assert(std::isfinite(value) && std::fabs(value) < 9.0e18);
  return std::lround(value);
}

}  // namespace fiab
