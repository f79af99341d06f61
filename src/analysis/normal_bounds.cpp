/*
 * Builds normal confidence intervals from an estimate and its variance; the free functions make a
 * TwoSidedNormal for one use, while a kept object spares repeated quantile searches.
 */
#include "analysis/normal_bounds.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "analysis/math_policy.h"

namespace fiab::analysis {

// Confidence 0.95 leaves 0.025 in each tail, so z is about 1.96.
TwoSidedNormal::TwoSidedNormal(double confidence)
    : z_(math::NormalUpperQuantile((1 - confidence) / 2)) {
  assert(confidence > 0 && confidence < 1);
}

Bounds TwoSidedNormal::Around(double value, double variance) const {
  // A negative variance counts as 0, and so does NaN, so callers must test for a missing variance
  // first.
  const double half_width = z_ * std::sqrt(std::max(0.0, variance));
  return {value - half_width, value + half_width};
}

Bounds TwoSidedNormal::AroundLog(double log_value, double variance) const {
  const Bounds log_bounds = Around(log_value, variance);
  return {std::exp(log_bounds.lower), std::exp(log_bounds.upper)};
}

Bounds NormalBounds(double value, double variance, double confidence) {
  return TwoSidedNormal(confidence).Around(value, variance);
}

Bounds NormalBoundsOnLogScale(double log_value, double variance, double confidence) {
  return TwoSidedNormal(confidence).AroundLog(log_value, variance);
}

}  // namespace fiab::analysis
