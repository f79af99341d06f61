/*
 * Converts between failed fractions, Weibull paper ordinates and times, working through
 * logarithms.
 */
#include "analysis/weibull_distribution.h"

#include <cassert>
#include <cmath>

#include "analysis/math_policy.h"

namespace fiab::analysis {

double WeibullQuantile(const WeibullParameters& weibull, double failed_fraction) {
  assert(failed_fraction > 0 && failed_fraction < 1);
  return weibull.eta * std::exp(WeibullPlotY(failed_fraction) / weibull.beta);
}

double WeibullPlotX(double t) { return std::log(t); }

// Forming 1 - F first would round to 1 at F = 1e-20, making y minus infinity.
double WeibullPlotY(double failed_fraction) { return std::log(-math::Log1p(-failed_fraction)); }

// Expm1 keeps a small F's digits when y is very negative.
double FailedFractionFromPlotY(double y) { return -math::Expm1(-std::exp(y)); }

}  // namespace fiab::analysis
