/*
 * Puts confidence bounds on a two-part fit's reliability at a time and on the time by which a
 * given fraction has failed. Both results rest on FitTermsAt, which runs the model's likelihood on
 * a one-unit sample, so the gradients come out in the same coordinates as the fit's covariance.
 * Variance combines the two by the delta method, and normal bounds are taken on a transformed
 * scale and mapped back. The time has no closed form here, so it is first found by bisection on ln
 * t.
 */
#include "analysis/weibull_parts_bounds.h"

#include <cmath>
#include <limits>

#include "analysis/math_policy.h"
#include "analysis/weibull_parts_likelihood.h"

namespace fiab::analysis {
namespace {

// ln R(t) and ln f(t) with their gradients in the fit's coordinates (the
// order of its covariance), from the likelihood of one unit at t.
struct LogTerms {
  double log_survival;
  double log_density;
  // Entries past the model's own parameter count stay zero.
  Point<5> survival_gradient;
};

// A lone suspension at t has log-likelihood ln R(t), and a lone failure has ln f(t). The density's
// gradient is dropped because the callers need the density only as a value.
template <std::size_t N, typename Terms>
LogTerms TermsAt(const Point<N>& point, double t, Terms terms) {
  Sample survivor, failure;
  survivor.timed.push_back({t, Observation::kSuspension, 1});
  failure.timed.push_back({t, Observation::kFailure, 1});
  const LocalTerms<N> at = terms(survivor, point);
  LogTerms result{at.value, terms(failure, point).value, {}};
  for (std::size_t i = 0; i < N; ++i) result.survival_gradient[i] = at.gradient[i];
  return result;
}

double Logit(double p) { return std::log(p / (1 - p)); }

// The order of each point must match the covariance's rows: logit p first where the model has p,
// then ln beta and ln eta part by part.
LogTerms FitTermsAt(const PartsFit& fit, double t) {
  const WeibullPart& a = fit.parts[0];
  const WeibullPart& b = fit.parts[1];
  switch (fit.model) {
    case PartsModel::kMixture:
      return TermsAt<5>(
          Point<5>{Logit(fit.p), std::log(a.beta), std::log(a.eta), std::log(b.beta),
                   std::log(b.eta)},
          t, [](const Sample& sample, const Point<5>& x) { return MixtureTerms(sample, x); });
    case PartsModel::kCompetingRisks:
      return TermsAt<4>(
          Point<4>{std::log(a.beta), std::log(a.eta), std::log(b.beta), std::log(b.eta)}, t,
          [](const Sample& sample, const Point<4>& x) { return CompetingRiskTerms(sample, x); });
    case PartsModel::kDefective:
      return TermsAt<3>(
          Point<3>{Logit(fit.p), std::log(a.beta), std::log(a.eta)}, t,
          [](const Sample& sample, const Point<3>& x) { return DefectiveTerms(sample, x); });
  }
  return {};
}

double Variance(const PartsFit& fit, const Point<5>& gradient) {
  double variance = 0;
  for (std::size_t i = 0; i < fit.size; ++i) {
    for (std::size_t j = 0; j < fit.size; ++j) {
      variance += gradient[i] * fit.covariance[i][j] * gradient[j];
    }
  }
  return variance;
}

}  // namespace

// For example R = 0.9 gives g = ln 0.105 = -2.25; bounds on g of -2.75 and -1.75 map back to R of
// 0.938 and 0.841, so the ends swap.
BoundedValue PartsReliability(const PartsFit& fit, double t, double confidence) {
  const LogTerms at = FitTermsAt(fit, t);
  // g = ln(-ln R): dg = d ln R / ln R.
  const double g = std::log(-at.log_survival);
  Point<5> gradient{};
  for (std::size_t i = 0; i < fit.size; ++i)
    gradient[i] = at.survival_gradient[i] / at.log_survival;
  const Bounds on_g = NormalBounds(g, Variance(fit, gradient), confidence);
  // R falls as g rises.
  return {std::exp(at.log_survival),
          {std::exp(-std::exp(on_g.upper)), std::exp(-std::exp(on_g.lower))}};
}

BoundedValue PartsBLife(const PartsFit& fit, double failed_fraction, double confidence) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (fit.model == PartsModel::kDefective && fit.p <= failed_fraction) return {kNaN, {kNaN, kNaN}};
  // ln R(t) falls with t: bisection on ln t between bounds that bracket it.
  const double target = math::Log1p(-failed_fraction);
  // With etas of 100 and 1000 the bracket starts at times of about 37 and 2718; each widening step
  // of 2 moves an end by a factor of e^2, about 7.4.
  double low = std::log(std::fmin(fit.parts[0].eta, fit.parts[1].eta)) - 1;
  double high = std::log(std::fmax(fit.parts[0].eta, fit.parts[1].eta)) + 1;
  while (FitTermsAt(fit, std::exp(low)).log_survival < target) low -= 2;
  while (FitTermsAt(fit, std::exp(high)).log_survival > target) high += 2;
  // ln R at low stays at or above the target and at high at or below it.
  for (int step = 0; step < 200 && high - low > 1e-13 * (1 + std::fabs(low)); ++step) {
    const double middle = 0.5 * (low + high);
    (FitTermsAt(fit, std::exp(middle)).log_survival > target ? low : high) = middle;
  }
  const double log_t = 0.5 * (low + high);
  const double t = std::exp(log_t);
  // R, f and the gradient are all needed at the root itself. The ratio R / f is formed as a
  // difference of logs, so neither has to be representable on its own.
  const LogTerms at = FitTermsAt(fit, t);
  // F(t_p) = p: d ln t_p = R d ln R / (f t_p).
  const double factor = std::exp(at.log_survival - at.log_density) / t;
  Point<5> gradient{};
  for (std::size_t i = 0; i < fit.size; ++i) gradient[i] = factor * at.survival_gradient[i];
  return {t, NormalBoundsOnLogScale(log_t, Variance(fit, gradient), confidence)};
}

}  // namespace fiab::analysis
