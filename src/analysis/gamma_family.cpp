/*
 * Fits a gamma distribution with shape k and scale theta by maximum likelihood and publishes the
 * fit and its derived quantities as a row of functions. The search, the information matrix and the
 * profile bounds all work in (ln k, ln theta); results are turned into k and theta on the way out.
 * The quantile and reliability functions return a value with its gradient in (k, theta), the order
 * in which the covariance is stored.
 */
#include <cmath>
#include <optional>

#include "analysis/gamma_maximum.h"
#include "analysis/input_checks.h"
#include "analysis/life_families.h"
#include "analysis/log_likelihood.h"
#include "analysis/math_policy.h"
#include "analysis/profile_bounds.h"
#include "analysis/refusals.h"
#include "analysis/unit_counts.h"

namespace fiab::analysis {
namespace {

// d/dk of ln Q(k, x), by central differences.
double LogSurvivalSlopeInK(double k, double x) {
  // The step is relative, so k - h stays positive for any positive k: at k = 2 the difference runs
  // from 1.99998 to 2.00002.
  const double h = 1e-5 * k;
  return (math::LogGammaQ(k + h, x) - math::LogGammaQ(k - h, x)) / (2 * h);
}

Result<FamilyFit> FitGamma(const Sample& sample, double confidence) {
  if (Status checked = CheckSample(sample); !checked) return checked.refusal();
  if (CountUnits(sample).failures() == 0) return Refusal{kAllSuspended};
  // When all failures share one time t, the density there grows without limit as k rises with k
  // theta = t, so the likelihood may have no maximum.
  if (sample.intervals.empty() && !HasTwoFailureTimes(sample)) return Refusal{kGammaOneTime};
  const Maximum<2> best = MaximizeGammaLikelihood(sample);
  if (best.search.stop != SearchStop::kConverged) {
    return Refusal{NoMaximumReason(best.search.stop, kGammaNoMaximum)};
  }
  const double k = std::exp(best.point[0]), theta = std::exp(best.point[1]);
  FamilyFit out;
  out.model.fitted = GammaParameters{k, theta};
  out.model.parameters = {k, theta};
  // The information in (ln k, ln theta), inverted, scaled to (k, theta).
  const auto& h = best.terms.hessian;
  const std::vector<double> log_covariance =
      InverseOfPositiveDefinite({-h[0][0], -h[0][1], -h[1][0], -h[1][1]}, 2);
  if (log_covariance.empty()) return Refusal{kGammaNoMaximum};
  // Since dk = k d(ln k), each log-scale entry is multiplied by the parameters of its row and
  // column: a variance of 0.01 for ln k at k = 2 becomes 0.04 for k.
  out.model.covariance = {log_covariance[0] * k * k, log_covariance[1] * k * theta,
                          log_covariance[2] * k * theta, log_covariance[3] * theta * theta};
  out.model.loglik = LogLikelihood(sample, out.model.fitted);
  out.model.search = best.search;
  // At confidence 0.9 z is about 1.645, and the target lies 2.706 / 2 = 1.353 below the maximum.
  const double z = math::NormalUpperQuantile((1 - confidence) / 2);
  const double target = best.terms.value - math::ChiSquaredUpperQuantile(1, 1 - confidence) / 2;
  const auto ends =
      ProfileBounds(GammaBoundsLikelihood(sample), best.point, best.terms,
                    {z * std::sqrt(log_covariance[0]), z * std::sqrt(log_covariance[3])}, target);
  // Without profile ends the fit still stands, with its covariance; only the reason is recorded.
  if (!ends) {
    out.likelihood_ratio_missing = kProfileDoesNotFall;
  } else {
    out.likelihood_ratio =
        std::vector<Bounds>{{std::exp((*ends)[0].lower), std::exp((*ends)[0].upper)},
                            {std::exp((*ends)[1].lower), std::exp((*ends)[1].upper)}};
  }
  return out;
}

// ln t_p = ln theta + ln x_p(k), P(k, x_p) = p.
ValueAndGradient GammaLogQuantile(const ModelFit& fit, double p) {
  const double k = fit.parameters[0], theta = fit.parameters[1];
  const double h = 1e-5 * k;
  // Theta adds only ln theta to ln t_p, so the slope in k comes from x_p alone.
  const double slope =
      (std::log(math::GammaPInverse(k + h, p)) - std::log(math::GammaPInverse(k - h, p))) / (2 * h);
  return {std::log(theta * math::GammaPInverse(k, p)), {slope, 1.0 / theta}};
}

// v = ln(-ln R(t)): R = exp(-exp(v)) stays in [0, 1] at any bound of v.
ValueAndGradient GammaLogHazard(const ModelFit& fit, double t) {
  const double k = fit.parameters[0], theta = fit.parameters[1];
  const double x = t / theta;
  const double log_q = math::LogGammaQ(k, x);
  // d ln Q / d theta = x p(x) / (Q theta).
  const double d_theta = x * math::GammaPDerivative(k, x) / (math::GammaQ(k, x) * theta);
  // Both derivatives of ln Q are divided by ln Q, as d ln(-L) = dL / L. This needs t > 0, because
  // at t = 0 ln Q is 0.
  return {std::log(-log_q), {LogSurvivalSlopeInK(k, x) / log_q, d_theta / log_q}};
}

constexpr ParameterInfo kParameters[] = {{"k", ParameterScale::kLog},
                                         {"theta", ParameterScale::kLog}};

}  // namespace

// The last function turns v back into R and falls as v rises, so a lower bound on v gives the
// upper bound on R.
const FamilyRow kGammaRow{Distribution::kGamma,
                          kParameters,
                          FitGamma,
                          nullptr,
                          GammaLogQuantile,
                          GammaLogHazard,
                          [](double v) { return std::exp(-std::exp(v)); }};

}  // namespace fiab::analysis
