#include "analysis/normal_bounds.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "analysis/math_policy.h"

namespace fiab::analysis {

Bounds NormalBounds(double value, double variance, double confidence) {
  assert(confidence > 0 && confidence < 1);
  const double z = math::NormalUpperQuantile((1 - confidence) / 2);
  const double half_width = z * std::sqrt(std::max(0.0, variance));
  return {value - half_width, value + half_width};
}

Bounds NormalBoundsOnLogScale(double log_value, double variance, double confidence) {
  const Bounds log_bounds = NormalBounds(log_value, variance, confidence);
  return {std::exp(log_bounds.lower), std::exp(log_bounds.upper)};
}

}  // namespace fiab::analysis
