#include "analysis/standard_laws.h"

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

// ln(1 + e^x) without overflow or loss for either sign of x.
double SoftPlus(double x) {
  return x > 0 ? x + math::Log1p(std::exp(-x)) : math::Log1p(std::exp(x));
}

// F(z) = 1 / (1 + e^-z), taken from the side where it does not round to 1.
double LogisticF(double z) {
  return z >= 0 ? 1.0 / (1.0 + std::exp(-z)) : std::exp(z) / (1.0 + std::exp(z));
}

LogTerm LogisticLogDensity(double z) {
  const double failed = LogisticF(z), survival = LogisticF(-z);
  return {-SoftPlus(-z) - SoftPlus(z), survival - failed, -2.0 * failed * survival};
}

LogTerm LogisticLogFailed(double z) {
  const double failed = LogisticF(z), survival = LogisticF(-z);
  return {-SoftPlus(-z), survival, -failed * survival};
}

LogTerm LogisticLogSurvival(double z) {
  const double failed = LogisticF(z), survival = LogisticF(-z);
  return {-SoftPlus(z), -failed, -failed * survival};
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
