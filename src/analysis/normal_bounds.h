#pragma once

namespace fiab::analysis {

// A two-sided confidence interval, lower <= upper.
struct Bounds {
  double lower;
  double upper;
};

// The standard normal quantile of a two-sided level `confidence` in (0, 1),
// found once for the bounds of many estimates.
class TwoSidedNormal {
 public:
  explicit TwoSidedNormal(double confidence);
  // value -/+ z sqrt(variance).
  Bounds Around(double value, double variance) const;
  // exp of the bounds of a logarithm, which stay positive.
  Bounds AroundLog(double log_value, double variance) const;

 private:
  double z_;
};

// value -/+ z sqrt(variance), z the standard normal quantile of the two-sided
// level `confidence` in (0, 1): the bounds of an asymptotically normal estimate.
Bounds NormalBounds(double value, double variance, double confidence);

// exp of the normal bounds of a logarithm: the bounds of a positive quantity
// whose log is asymptotically normal, so they stay positive.
Bounds NormalBoundsOnLogScale(double log_value, double variance, double confidence);

}  // namespace fiab::analysis
