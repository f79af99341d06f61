#pragma once

#include "analysis/model_fit.h"
#include "analysis/sample.h"
#include "analysis/standard_laws.h"
#include "base/result.h"

namespace fiab::analysis {

// The variable a location-scale family is a law of: t itself (normal,
// Gumbel) or ln t (lognormal, loglogistic).
enum class TimeAxis { kTime, kLogTime };

// A family whose F(t) is F0((x - mu) / sigma), x = t or ln t.
struct LocationScaleFamily {
  const StandardLaw& law;
  TimeAxis axis;
  const char* no_maximum;  // the refusal when the likelihood has no maximum
};

// The covariance of (mu, sigma): the inverse of the observed information.
struct LocationScaleCovariance {
  double var_mu;
  double var_sigma;
  double cov_mu_sigma;
};

struct LocationScaleFit {
  double mu;
  double sigma;
  LocationScaleCovariance covariance;
  MaximumSearch search;
};

// Maximum likelihood with every kind of censoring and entry: Newton (the
// maximiser) in (mu / sigma, 1 / sigma) of the standardised times, where
// every term is concave for a log-concave law. An interval that starts at
// minus infinity (or at 0 on the log axis) is ln F(end). No estimate when
// the sample holds a value out of its domain, when every unit is
// suspended, with fewer than two distinct failure times and no intervals,
// or when the search runs away. A sample large enough for ScreeningSample
// is searched on that thinned copy first, then from its maximum on all the
// data until a Newton step is within the rounding of the sums.
Result<LocationScaleFit> FitLocationScale(const Sample& sample, const LocationScaleFamily& family);

// The covariance of (mu, sigma) at a point known otherwise (a closed form):
// the inverse of the observed information there.
LocationScaleCovariance LocationScaleCovarianceAt(const Sample& sample,
                                                  const LocationScaleFamily& family, double mu,
                                                  double sigma);

// The shared parts of R(t) and B-life bounds: the standardised value
// u = (x - mu) / sigma of t and the axis value x_p = mu + z_p sigma of the
// quantile p, each with its gradient in (mu, sigma).
ValueAndGradient StandardisedOf(const LocationScaleFit& fit, TimeAxis axis, double t);
ValueAndGradient AxisQuantileOf(const LocationScaleFit& fit, const StandardLaw& law, double p);

struct LocationScaleRatioBounds {
  Bounds mu;
  Bounds sigma;
};

// Likelihood-ratio bounds on mu and sigma at two-sided level `confidence`:
// where the profile log-likelihood falls by half the chi-square(1)
// quantile. No bounds when a profile never falls that far.
Result<LocationScaleRatioBounds> LocationScaleLikelihoodRatio(const Sample& sample,
                                                              const LocationScaleFamily& family,
                                                              const LocationScaleFit& fit,
                                                              double confidence);

struct LocationScaleFitWithBounds {
  LocationScaleFit fit;
  Result<LocationScaleRatioBounds> likelihood_ratio;
};

// FitLocationScale and, at its estimate, LocationScaleLikelihoodRatio, the
// data read as axis values once for both.
Result<LocationScaleFitWithBounds> FitLocationScaleWithBounds(const Sample& sample,
                                                              const LocationScaleFamily& family,
                                                              double confidence);

}  // namespace fiab::analysis
