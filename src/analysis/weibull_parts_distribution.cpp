/*
 * Evaluates ln R, ln F and ln f at a time for a mixture, competing risks or a defective
 * population, and inverts survival to get a quantile. The three log functions build on each part's
 * log hazard and combine the parts by model, staying in logs so that far tails keep their value
 * instead of underflowing. The quantile search calls PartsLogSurvival repeatedly, relying on it
 * falling with time.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/math_policy.h"
#include "analysis/weibull_parts_parameters.h"

namespace fiab::analysis {
namespace {

// A part's cumulative hazard (t/eta)^beta and its log, through logs so
// neither power overflows on its own.
double LogHazard(const WeibullPart& part, double t) {
  // With beta = 2, eta = 100 and t = 50 this is 2 ln 0.5 = -1.386, a hazard of 0.25.
  return part.beta * (std::log(t) - std::log(part.eta));
}
// The log of f = (beta / t) H exp(-H), H being the cumulative hazard; t must be above 0.
double LogPartDensity(const WeibullPart& part, double t) {
  const double log_hazard = LogHazard(part, t);
  return std::log(part.beta) - std::log(t) + log_hazard - std::exp(log_hazard);
}
// ln F of a part, exact where F is tiny.
double LogPartFailed(const WeibullPart& part, double t) {
  return std::log(-math::Expm1(-std::exp(LogHazard(part, t))));
}

// ln(e^a + e^b) without overflow.
double LogSum(double a, double b) {
  // Factoring out the larger term leaves an exponent of at most 0: for ln 0.2 and ln 0.3 it gives
  // ln 0.3 + ln(1 + 2/3) = ln 0.5.
  const double high = std::max(a, b);
  // With both terms at -infinity the difference below would be NaN, while the sum is simply zero.
  if (high == -std::numeric_limits<double>::infinity()) return high;
  return high + math::Log1p(std::exp(std::min(a, b) - high));
}

}  // namespace

// A mixture weights the two survivals by p and 1 - p, competing risks add their hazards, and a
// defective population levels off at 1 - p: with p = 0.3 and half of the first part failed, R =
// 0.85.
double PartsLogSurvival(const WeibullPartsParameters& parts, double t) {
  const WeibullPart& a = parts.parts[0];
  const WeibullPart& b = parts.parts[1];
  switch (parts.model) {
    case PartsModel::kMixture:
      return LogSum(std::log(parts.p) - std::exp(LogHazard(a, t)),
                    math::Log1p(-parts.p) - std::exp(LogHazard(b, t)));
    case PartsModel::kCompetingRisks:
      return -std::exp(LogHazard(a, t)) - std::exp(LogHazard(b, t));
    case PartsModel::kDefective:
      return math::Log1p(-parts.p * std::exp(LogPartFailed(a, t)));
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// Built from the failed fractions directly, since 1 - R would lose its digits while few units have
// failed.
double PartsLogFailedFraction(const WeibullPartsParameters& parts, double t) {
  const WeibullPart& a = parts.parts[0];
  const WeibullPart& b = parts.parts[1];
  switch (parts.model) {
    case PartsModel::kMixture:
      return LogSum(std::log(parts.p) + LogPartFailed(a, t),
                    math::Log1p(-parts.p) + LogPartFailed(b, t));
    case PartsModel::kCompetingRisks:
      return std::log(-math::Expm1(-std::exp(LogHazard(a, t)) - std::exp(LogHazard(b, t))));
    case PartsModel::kDefective:
      return std::log(parts.p) + LogPartFailed(a, t);
  }
  return std::numeric_limits<double>::quiet_NaN();
}

double PartsLogDensity(const WeibullPartsParameters& parts, double t) {
  const WeibullPart& a = parts.parts[0];
  const WeibullPart& b = parts.parts[1];
  switch (parts.model) {
    case PartsModel::kMixture:
      return LogSum(std::log(parts.p) + LogPartDensity(a, t),
                    math::Log1p(-parts.p) + LogPartDensity(b, t));
    case PartsModel::kCompetingRisks: {
      // f = (h1 + h2) R, h = beta H / t.
      const double log_hazard_rate =
          LogSum(std::log(a.beta) + LogHazard(a, t), std::log(b.beta) + LogHazard(b, t)) -
          std::log(t);
      return log_hazard_rate + PartsLogSurvival(parts, t);
    }
    // This density integrates to p, not 1, as the remaining units never fail.
    case PartsModel::kDefective:
      return std::log(parts.p) + LogPartDensity(a, t);
  }
  return std::numeric_limits<double>::quiet_NaN();
}

double PartsQuantile(const WeibullPartsParameters& parts, double failed_fraction) {
  if (parts.model == PartsModel::kDefective && parts.p <= failed_fraction) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  // ln R(t) falls with t: bisection on ln t between ends that bracket it.
  const double target = math::Log1p(-failed_fraction);
  // A defective model has one part in use, so the second eta must not influence the bracket.
  const double eta_low = parts.model == PartsModel::kDefective
                             ? parts.parts[0].eta
                             : std::fmin(parts.parts[0].eta, parts.parts[1].eta);
  const double eta_high = parts.model == PartsModel::kDefective
                              ? parts.parts[0].eta
                              : std::fmax(parts.parts[0].eta, parts.parts[1].eta);
  double low = std::log(eta_low) - 1;
  double high = std::log(eta_high) + 1;
  // The cap lets an end move at most 800 on ln t, so the loop finishes even if the target is never
  // crossed.
  for (int step = 0; step < 400 && PartsLogSurvival(parts, std::exp(low)) < target; ++step)
    low -= 2;
  for (int step = 0; step < 400 && PartsLogSurvival(parts, std::exp(high)) > target; ++step) {
    high += 2;
  }
  // Each halving keeps the target between the ends. The tolerance is relative to 1 + |ln t|, so it
  // does not shrink to zero for times near 1.
  for (int step = 0; step < 200 && high - low > 1e-13 * (1 + std::fabs(low)); ++step) {
    const double middle = 0.5 * (low + high);
    (PartsLogSurvival(parts, std::exp(middle)) > target ? low : high) = middle;
  }
  return std::exp(0.5 * (low + high));
}

// A shape and a scale for each part in use, plus p where the model has it: 1 + 4, 4 and 1 + 2.
int PartsParameterCount(PartsModel model) {
  switch (model) {
    case PartsModel::kMixture:
      return 5;
    case PartsModel::kCompetingRisks:
      return 4;
    case PartsModel::kDefective:
      return 3;
  }
  return 0;
}

}  // namespace fiab::analysis
