#include "analysis/weibull_distribution.h"

#include <cassert>
#include <cmath>

namespace fiab::analysis {

namespace {

// (t/eta)^beta, the cumulative hazard.
double CumulativeHazard(const WeibullParameters& weibull, double t) {
  return std::exp(weibull.beta * std::log(t / weibull.eta));
}

}  // namespace

double WeibullF(const WeibullParameters& weibull, double t) {
  if (t <= 0) return 0;
  return -std::expm1(-CumulativeHazard(weibull, t));
}

double WeibullR(const WeibullParameters& weibull, double t) {
  if (t <= 0) return 1;
  return std::exp(-CumulativeHazard(weibull, t));
}

double WeibullQuantile(const WeibullParameters& weibull, double failed_fraction) {
  assert(failed_fraction > 0 && failed_fraction < 1);
  return weibull.eta * std::exp(WeibullPlotY(failed_fraction) / weibull.beta);
}

double WeibullPlotX(double t) { return std::log(t); }

double WeibullPlotY(double failed_fraction) { return std::log(-std::log1p(-failed_fraction)); }

double FailedFractionFromPlotY(double y) { return -std::expm1(-std::exp(y)); }

}  // namespace fiab::analysis
