#include "weibull/weibull_moments.h"

#include <cmath>

#include "weibull/gamma_integral.h"

namespace fiab {

double QuantileTime(const WeibullFit& fit, double r) {
  // In the order the report's digits come from: 1/r, ln, ln, / beta, exp, * ita.
  return std::exp(std::log(std::log(1.0 / r)) / fit.Beta) * fit.Ita;
}

void ComputeMomentFactors(WeibullFit& fit) {
  fit.MomentFactor1 = GammaIntegral(1.0 / fit.Beta + 1.0);
  fit.MomentFactor2 = GammaIntegral(2.0 / fit.Beta + 1.0);
}

double WeibullMeanTime(const WeibullFit& fit) { return fit.Ita * fit.MomentFactor1; }

double WeibullDispersion(const WeibullFit& fit) {
  return (fit.Ita * fit.Ita) * (fit.MomentFactor2 - fit.MomentFactor1 * fit.MomentFactor1);
}

double WeibullStdDeviation(const WeibullFit& fit) {
  return std::sqrt(fit.MomentFactor2 - fit.MomentFactor1 * fit.MomentFactor1) * fit.Ita;
}

}  // namespace fiab
