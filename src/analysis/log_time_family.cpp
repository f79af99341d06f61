/*
 * Evaluates the density, both tails and the quantile of the standardised log time z under two
 * laws. The smallest extreme value branch is in closed form, the other rests on the normal tail
 * functions. The density and its slope are derived from LogDensityInZ, so the three agree.
 */
#include "analysis/log_time_family.h"

#include <cmath>

#include "analysis/math_policy.h"
#include "analysis/normal_tails.h"

namespace fiab::analysis {

TermInZ LogDensityInZ(LogTimeFamily family, double z) {
  if (family == LogTimeFamily::kSmallestExtremeValue) {
    // ln g = z - e^z, so one exponential serves the value and both derivatives; at z = 0 they are
    // -1, 0 and -1.
    const double e = std::exp(z);
    return {z - e, 1 - e, -e};
  }
  return {LogNormalPdf(z), -z, -1};
}

TermInZ LogSurvivalInZ(LogTimeFamily family, double z) {
  if (family == LogTimeFamily::kSmallestExtremeValue) {
    const double e = std::exp(z);
    return {-e, -e, -e};
  }
  // The hazard of Z, phi / (1 - Phi), from logarithms so the far tail keeps
  // its digits; its slope is hazard (hazard - z).
  const double log_sf = LogNormalSf(z);
  const double hazard = std::exp(LogNormalPdf(z) - log_sf);
  return {log_sf, -hazard, -hazard * (hazard - z)};
}

double CdfInZ(LogTimeFamily family, double z) {
  // Expm1 keeps small probabilities: at z = -40, 1 - exp(-e^z) would round to 0 instead of about
  // 4e-18.
  if (family == LogTimeFamily::kSmallestExtremeValue) return -math::Expm1(-std::exp(z));
  return std::exp(LogNormalCdf(z));
}

double SurvivalInZ(LogTimeFamily family, double z) {
  if (family == LogTimeFamily::kSmallestExtremeValue) return std::exp(-std::exp(z));
  return std::exp(LogNormalSf(z));
}

double DensityInZ(LogTimeFamily family, double z) {
  return std::exp(LogDensityInZ(family, z).value);
}

double DensitySlopeInZ(LogTimeFamily family, double z) {
  const TermInZ log_density = LogDensityInZ(family, z);
  return std::exp(log_density.value) * log_density.d1;
}

double QuantileInZ(LogTimeFamily family, double failed_fraction) {
  if (family == LogTimeFamily::kSmallestExtremeValue)
    return std::log(-math::Log1p(-failed_fraction));
  return math::NormalQuantile(failed_fraction);
}

}  // namespace fiab::analysis
