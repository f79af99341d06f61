#pragma once

namespace fiab::analysis {

// A two-sided confidence interval, lower <= upper.
struct Bounds {
  double lower;
  double upper;
};

// value -/+ z sqrt(variance), z the standard normal quantile of the two-sided
// level `confidence` in (0, 1): the bounds of an asymptotically normal estimate.
Bounds NormalBounds(double value, double variance, double confidence);

// exp of the normal bounds of a logarithm: the bounds of a positive quantity
// whose log is asymptotically normal, so they stay positive.
Bounds NormalBoundsOnLogScale(double log_value, double variance, double confidence);

}  // namespace fiab::analysis
