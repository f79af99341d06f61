/*
 * Carries a location-scale fit between (mu, sigma), where the fitting and the quantile formulas
 * work, and the parameters the family names. FitLocationScaleRow goes outwards, with estimate,
 * covariance and ratio bounds; the two delta-method functions go back through AsLocationScale,
 * evaluate there, and return gradients through Named. Covariances are multiplied by the Jacobian
 * and gradients divided by it, so both must use the same one for the variances to agree.
 */
#include "analysis/location_scale_family.h"

#include <cmath>
#include <limits>

#include "analysis/log_likelihood.h"

namespace fiab::analysis {
namespace {

// d(named)/d(mu, sigma), diagonal for both namings.
struct Jacobian {
  double first, second;
};

Jacobian JacobianAt(Naming naming, double mu, double sigma) {
  if (naming == Naming::kMuSigma) return {1.0, 1.0};
  // With sigma = 0.5, beta is 2 and its derivative -4: the shape falls as sigma grows.
  return {std::exp(mu), -1.0 / (sigma * sigma)};
}

LocationScaleFit AsLocationScale(const LocationScaleRow& row, const ModelFit& fit) {
  // Only mu and sigma are restored; the covariance and search stay empty and must not be read from
  // this value.
  if (row.naming == Naming::kMuSigma) return {fit.parameters[0], fit.parameters[1], {}, {}};
  return {std::log(fit.parameters[0]), 1.0 / fit.parameters[1], {}, {}};
}

// A gradient in (mu, sigma) carried to the named parameters.
ValueAndGradient Named(const LocationScaleRow& row, const LocationScaleFit& fit,
                       ValueAndGradient in_mu_sigma) {
  const Jacobian j = JacobianAt(row.naming, fit.mu, fit.sigma);
  // The chain rule: the slope in alpha is the slope in mu over d(alpha)/d(mu).
  in_mu_sigma.gradient[0] /= j.first;
  in_mu_sigma.gradient[1] /= j.second;
  return in_mu_sigma;
}

}  // namespace

Result<FamilyFit> FitLocationScaleRow(const Sample& sample, const LocationScaleRow& row,
                                      double confidence) {
  const Result<LocationScaleFitWithBounds> with_bounds =
      FitLocationScaleWithBounds(sample, row.family, confidence);
  if (!with_bounds) return with_bounds.refusal();
  const LocationScaleFit& fit = with_bounds->fit;
  const Jacobian j = JacobianAt(row.naming, fit.mu, fit.sigma);
  const LocationScaleCovariance& v = fit.covariance;
  FamilyFit out;
  const bool median_shape = row.naming == Naming::kMedianShape;
  const double first = median_shape ? std::exp(fit.mu) : fit.mu;
  const double second = median_shape ? 1.0 / fit.sigma : fit.sigma;
  out.model.fitted = row.make(first, second);
  out.model.parameters = {first, second};
  // For the median and shape naming, the negative second derivative flips the covariance's sign.
  const double off = j.first * j.second * v.cov_mu_sigma;
  out.model.covariance = {j.first * j.first * v.var_mu, off, off,
                          j.second * j.second * v.var_sigma};
  out.model.loglik = LogLikelihood(sample, out.model.fitted);
  out.model.search = fit.search;
  const Result<LocationScaleRatioBounds>& lr = with_bounds->likelihood_ratio;
  if (!lr) {
    // Missing ratio bounds do not fail the fit: the estimate is returned with the reason.
    out.likelihood_ratio_missing = lr.reason();
  } else if (median_shape) {
    // 1 / sigma decreases, so its ends swap: sigma from 0.4 to 0.5 gives beta from 2 to 2.5.
    out.likelihood_ratio = std::vector<Bounds>{{std::exp(lr->mu.lower), std::exp(lr->mu.upper)},
                                               {1.0 / lr->sigma.upper, 1.0 / lr->sigma.lower}};
  } else {
    out.likelihood_ratio = std::vector<Bounds>{lr->mu, lr->sigma};
  }
  return out;
}

ValueAndGradient LocationScaleLogQuantile(const LocationScaleRow& row, const ModelFit& fit,
                                          double failed_fraction) {
  const LocationScaleFit ls = AsLocationScale(row, fit);
  ValueAndGradient x = AxisQuantileOf(ls, row.family.law, failed_fraction);
  if (row.family.axis == TimeAxis::kTime) {
    // ln t_p = ln x_p, only for x_p > 0.
    if (!(x.value > 0)) return {std::numeric_limits<double>::quiet_NaN(), {0.0, 0.0}};
    // d(ln x) = dx / x, so the gradient is divided before x.value is overwritten by its logarithm.
    x.gradient[0] /= x.value;
    x.gradient[1] /= x.value;
    x.value = std::log(x.value);
  }
  return Named(row, ls, x);
}

ValueAndGradient LocationScaleStandardised(const LocationScaleRow& row, const ModelFit& fit,
                                           double t) {
  const LocationScaleFit ls = AsLocationScale(row, fit);
  return Named(row, ls, StandardisedOf(ls, row.family.axis, t));
}

}  // namespace fiab::analysis
