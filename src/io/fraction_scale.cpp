/*
 * Turns a fraction into its position on a probability axis and back, the two directions being
 * inverse formulas for each scale. Both switches leave the Weibull case to the return after them.
 */
#include "io/fraction_scale.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "analysis/math_policy.h"

namespace fiab::io {

bool IsFractionScale(AxisScale scale) {
  return scale != AxisScale::kLinear && scale != AxisScale::kLog;
}

double FractionCoordinate(AxisScale scale, double fraction) {
  assert(IsFractionScale(scale));
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // NaN fails both comparisons below, so it must leave here.
  if (std::isnan(fraction)) return fraction;
  if (fraction >= 1) return kInfinity;
  // The exponential axis begins at 0, as -ln(1 - 0) = 0; the others have no lower end.
  if (fraction <= 0) return scale == AxisScale::kExponential ? 0 : -kInfinity;
  switch (scale) {
    case AxisScale::kExponential:
      return -analysis::math::Log1p(-fraction);
    case AxisScale::kNormal:
      return analysis::math::NormalQuantile(fraction);
    case AxisScale::kLogistic:
      return std::log(fraction) - analysis::math::Log1p(-fraction);
    case AxisScale::kWeibull:
    case AxisScale::kLinear:
    case AxisScale::kLog:
      break;
  }
  // ln(-ln(1 - fraction)): 0.632 lands at about 0.
  return std::log(-analysis::math::Log1p(-fraction));
}

double FractionAtCoordinate(AxisScale scale, double coordinate) {
  assert(IsFractionScale(scale));
  switch (scale) {
    case AxisScale::kExponential:
      return -analysis::math::Expm1(-coordinate);
    case AxisScale::kNormal:
      // The complementary form keeps digits in the lower tail, where 1 + erf would cancel;
      // coordinate 0 gives 0.5.
      return 0.5 * analysis::math::Erfc(-coordinate / std::sqrt(2.0));
    case AxisScale::kLogistic:
      return 1 / (1 + std::exp(-coordinate));
    case AxisScale::kWeibull:
    case AxisScale::kLinear:
    case AxisScale::kLog:
      break;
  }
  return -analysis::math::Expm1(-std::exp(coordinate));
}

}  // namespace fiab::io
