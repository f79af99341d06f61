#include "analysis/standard_laws.h"

#include <algorithm>
#include <cmath>

#include "analysis/math_policy.h"
#include "analysis/normal_tails.h"

namespace fiab::analysis {
namespace {

LogTerm NormalLogDensity(double z) { return {LogNormalPdf(z), -z, -1.0}; }

// ln F(z) with ratio r = f / F: first r, second -r (r + z).
LogTerm NormalLogFailed(double z) {
  const double log_failed = LogNormalCdf(z);
  const double ratio = std::exp(LogNormalPdf(z) - log_failed);
  return {log_failed, ratio, -ratio * (ratio + z)};
}

// ln R(z) with hazard h = f / R: first -h, second -h (h - z).
LogTerm NormalLogSurvival(double z) {
  const double log_survival = LogNormalSf(z);
  const double hazard = std::exp(LogNormalPdf(z) - log_survival);
  return {log_survival, -hazard, -hazard * (hazard - z)};
}

double NormalQuantile(double p) { return math::NormalQuantile(p); }

// The logistic law at z from the one exponential e = exp(-|z|): F(z) and
// R(z) = F(-z) each from the side where it does not round to 1, and
// ln(1 + e), so that ln F = -(max(-z, 0) + ln(1 + e)) and
// ln R = -(max(z, 0) + ln(1 + e)) lose nothing for either sign of z.
struct LogisticParts {
  double failed, survival, log_one_plus_e;
};

LogisticParts LogisticAt(double z) {
  const double e = std::exp(-std::fabs(z));
  const double near_one = 1.0 / (1.0 + e), near_zero = e / (1.0 + e);
  return z >= 0 ? LogisticParts{near_one, z == 0 ? near_one : near_zero, math::Log1p(e)}
                : LogisticParts{near_zero, near_one, math::Log1p(e)};
}

LogTerm LogisticLogDensity(double z) {
  const LogisticParts p = LogisticAt(z);
  return {-std::fabs(z) - 2.0 * p.log_one_plus_e, p.survival - p.failed,
          -2.0 * p.failed * p.survival};
}

LogTerm LogisticLogFailed(double z) {
  const LogisticParts p = LogisticAt(z);
  return {-(std::max(-z, 0.0) + p.log_one_plus_e), p.survival, -p.failed * p.survival};
}

LogTerm LogisticLogSurvival(double z) {
  const LogisticParts p = LogisticAt(z);
  return {-(std::max(z, 0.0) + p.log_one_plus_e), -p.failed, -p.failed * p.survival};
}

double LogisticQuantile(double p) { return std::log(p) - math::Log1p(-p); }

LogTerm ExtremeLogDensity(double z) {
  const double w = std::exp(z);
  return {z - w, 1.0 - w, -w};
}

// ln F = ln(1 - exp(-w)), w = e^z: first r = w / (e^w - 1), second
// r (1 - w / (1 - e^-w)), both written so neither overflows for large w.
LogTerm ExtremeLogFailed(double z) {
  const double w = std::exp(z);
  const double failed = -math::Expm1(-w);
  const double ratio = w * std::exp(-w) / failed;
  return {std::log(failed), ratio, ratio * (1.0 - w / failed)};
}

LogTerm ExtremeLogSurvival(double z) {
  const double w = std::exp(z);
  return {-w, -w, -w};
}

double ExtremeQuantile(double p) { return std::log(-math::Log1p(-p)); }

}  // namespace

const StandardLaw kNormalLaw{NormalLogDensity, NormalLogFailed, NormalLogSurvival,
                             NormalQuantile};
const StandardLaw kLogisticLaw{LogisticLogDensity, LogisticLogFailed, LogisticLogSurvival,
                               LogisticQuantile};
const StandardLaw kSmallestExtremeLaw{ExtremeLogDensity, ExtremeLogFailed, ExtremeLogSurvival,
                                      ExtremeQuantile};

}  // namespace fiab::analysis
