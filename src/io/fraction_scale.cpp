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
  if (std::isnan(fraction)) return fraction;
  if (fraction >= 1) return kInfinity;
  if (fraction <= 0) return scale == AxisScale::kExponential ? 0 : -kInfinity;
  switch (scale) {
    case AxisScale::kExponential:
      return -std::log1p(-fraction);
    case AxisScale::kNormal:
      return analysis::math::NormalQuantile(fraction);
    case AxisScale::kLogistic:
      return std::log(fraction) - std::log1p(-fraction);
    case AxisScale::kWeibull:
    case AxisScale::kLinear:
    case AxisScale::kLog:
      break;
  }
  return std::log(-std::log1p(-fraction));
}

double FractionAtCoordinate(AxisScale scale, double coordinate) {
  assert(IsFractionScale(scale));
  switch (scale) {
    case AxisScale::kExponential:
      return -std::expm1(-coordinate);
    case AxisScale::kNormal:
      return 0.5 * std::erfc(-coordinate / std::sqrt(2.0));
    case AxisScale::kLogistic:
      return 1 / (1 + std::exp(-coordinate));
    case AxisScale::kWeibull:
    case AxisScale::kLinear:
    case AxisScale::kLog:
      break;
  }
  return -std::expm1(-std::exp(coordinate));
}

}  // namespace fiab::io
