/*
 * Turns a fitted life-stress model into values with confidence bounds, for its parameters and for
 * life, failure time and reliability at one stress. Log life is linear in the stress term, and the
 * covariance is ordered a, b, ln sigma. Functions at a stress pass a gradient in that order to get
 * a variance, then form bounds on a log or z scale.
 */
#include "analysis/alt_bounds.h"

#include <cmath>

#include "analysis/information_inverse.h"
#include "analysis/log_time_family.h"

namespace fiab::analysis {
namespace {

double LogLife(const AltFit& fit, const StressTerms& terms) {
  return fit.a + fit.b * terms.x + terms.offset;
}

}  // namespace

BoundedValue AltA(const AltFit& fit, double confidence) {
  return {fit.a, NormalBounds(fit.a, fit.covariance[0][0], confidence)};
}

BoundedValue AltB(const AltFit& fit, double confidence) {
  return {fit.b, NormalBounds(fit.b, fit.covariance[1][1], confidence)};
}

BoundedValue AltShape(const AltFit& fit, double confidence) {
  // ln beta = -s, ln sigma = s: the same variance either way.
  const double log_shape =
      fit.life == AltLife::kWeibull ? -std::log(fit.sigma) : std::log(fit.sigma);
  // Weibull gives 1/sigma, so sigma 0.5 becomes shape 2; otherwise the value is sigma itself.
  return {std::exp(log_shape), NormalBoundsOnLogScale(log_shape, fit.covariance[2][2], confidence)};
}

BoundedValue ActivationEnergy(const AltFit& fit, double confidence) {
  const BoundedValue b = AltB(fit, confidence);
  // A positive factor keeps lower and upper in order.
  return {b.value * kBoltzmannEv, {b.bounds.lower * kBoltzmannEv, b.bounds.upper * kBoltzmannEv}};
}

BoundedValue LifeAtStress(const AltFit& fit, double stress, double confidence) {
  const StressTerms terms = TermsOfStress(fit.model, stress);
  const double log_life = LogLife(fit, terms);
  // The offset counts as exact, and sigma does not enter log life, hence the 0.
  const double variance = DeltaVariance<3>(fit.covariance, {1, terms.x, 0});
  return {std::exp(log_life), NormalBoundsOnLogScale(log_life, variance, confidence)};
}

BoundedValue BLifeAtStress(const AltFit& fit, double stress, double failed_fraction,
                           double confidence) {
  const StressTerms terms = TermsOfStress(fit.model, stress);
  const double z = QuantileInZ(FamilyOf(fit.life), failed_fraction);
  const double log_t = LogLife(fit, terms) + fit.sigma * z;
  // The third term is sigma * z, not z, because the covariance is for ln sigma.
  const double variance = DeltaVariance<3>(fit.covariance, {1, terms.x, fit.sigma * z});
  return {std::exp(log_t), NormalBoundsOnLogScale(log_t, variance, confidence)};
}

BoundedValue ReliabilityAtStress(const AltFit& fit, double stress, double t, double confidence) {
  const StressTerms terms = TermsOfStress(fit.model, stress);
  const LogTimeFamily family = FamilyOf(fit.life);
  // Needs t above 0.
  const double u = (std::log(t) - LogLife(fit, terms)) / fit.sigma;
  const double variance =
      DeltaVariance<3>(fit.covariance, {-1 / fit.sigma, -terms.x / fit.sigma, -u});
  // Bounding u instead of R keeps both limits within 0 to 1.
  const Bounds on_u = NormalBounds(u, variance, confidence);
  // R falls as u rises.
  return {SurvivalInZ(family, u),
          {SurvivalInZ(family, on_u.upper), SurvivalInZ(family, on_u.lower)}};
}

}  // namespace fiab::analysis
