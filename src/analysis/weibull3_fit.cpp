#include "analysis/weibull3_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/input_checks.h"
#include "analysis/model_fit.h"
#include "analysis/refusals.h"
#include "analysis/weibull3_location.h"
#include "analysis/weibull_likelihood.h"
#include "analysis/weibull_mle.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The sample as seen from a location gamma = first - distance: every time
// t as t - gamma, taken as (t - first) + distance so that the times near
// the first failure keep their digits. Units and entries at or before
// gamma leave it: each survived there with probability 1, a term of 0.
Sample ShiftedSample(const Sample& sample, double first, double distance) {
  Sample shifted;
  shifted.timed.reserve(sample.timed.size());
  for (const TimedUnits& units : sample.timed) {
    const double z = (units.time - first) + distance;
    if (z > 0) shifted.timed.push_back({z, units.observation, units.count});
  }
  for (const EntryUnits& units : sample.entries) {
    const double z = (units.time - first) + distance;
    if (z > 0) shifted.entries.push_back({z, units.count});
  }
  return shifted;
}

// The derivatives of lnL that involve gamma, at (beta, mu = ln eta), from
// the times z = t - gamma of the shifted sample. Every unit adds -w, w =
// (z / eta)^beta (an entry +w), so with dw/dz = beta w / z, dz/dgamma = -1:
// d/dgamma = beta w / z, d2/dgamma2 = -beta (beta - 1) w / z^2,
// d2/dgamma dbeta = (w / z)(1 + beta ln(z / eta)), d2/dgamma dmu =
// -beta^2 w / z; a failure adds (beta - 1) ln z as well: -(beta - 1) / z,
// -(beta - 1) / z^2 and -1 / z.
struct LocationDerivatives {
  double d_gamma = 0, d_gamma_gamma = 0, d_gamma_beta = 0, d_gamma_mu = 0;
  void Add(const LocationDerivatives& o) {
    d_gamma += o.d_gamma;
    d_gamma_gamma += o.d_gamma_gamma;
    d_gamma_beta += o.d_gamma_beta;
    d_gamma_mu += o.d_gamma_mu;
  }
};

// Block by block on the threads.
LocationDerivatives LocationDerivativesAt(const Sample& shifted, double beta, double eta) {
  const auto add_hazard = [&](LocationDerivatives& sums, double z, double count) {
    const double x = std::log(z / eta);
    const double w_over_z = std::exp(beta * x) / z;
    sums.d_gamma += count * beta * w_over_z;
    sums.d_gamma_gamma -= count * beta * (beta - 1) * w_over_z / z;
    sums.d_gamma_beta += count * w_over_z * (1 + beta * x);
    sums.d_gamma_mu -= count * beta * beta * w_over_z;
  };
  LocationDerivatives sums = ReduceBlocks(
      shifted.timed.size(), LocationDerivatives{},
      [&](std::size_t begin, std::size_t end) {
        LocationDerivatives part;
        for (std::size_t i = begin; i < end; ++i) {
          const TimedUnits& units = shifted.timed[i];
          const auto count = static_cast<double>(units.count);
          add_hazard(part, units.time, count);
          if (units.observation != Observation::kFailure) continue;
          part.d_gamma -= count * (beta - 1) / units.time;
          part.d_gamma_gamma -= count * (beta - 1) / (units.time * units.time);
          part.d_gamma_beta -= count / units.time;
        }
        return part;
      },
      [](LocationDerivatives& total, const LocationDerivatives& part) { total.Add(part); });
  for (const EntryUnits& units : shifted.entries) {
    add_hazard(sums, units.time, -static_cast<double>(units.count));
  }
  return sums;
}

// The two-parameter estimate at one location, with lnL's terms in
// (beta, mu, gamma) there.
struct LocationFit {
  Weibull3Parameters weibull3;
  LocalTerms<3> terms;
};

Result<LocationFit> FitAtDistance(const Sample& sample, double first, double distance) {
  const Sample shifted = ShiftedSample(sample, first, distance);
  const WeibullLikelihood likelihood(shifted);
  const Result<WeibullMle> mle = FitWeibullMle(shifted, likelihood);
  if (!mle) return mle.refusal();
  const double beta = mle->weibull.beta, eta = mle->weibull.eta;
  const LikelihoodDerivatives two = likelihood.Evaluate(beta, std::log(eta));
  const LocationDerivatives three = LocationDerivativesAt(shifted, beta, eta);
  LocationFit fit{{beta, eta, first - distance}, {}};
  fit.terms.value = two.value;
  fit.terms.gradient = {two.d_beta, two.d_mu, three.d_gamma};
  fit.terms.hessian = {{{two.d_beta_beta, two.d_beta_mu, three.d_gamma_beta},
                        {two.d_beta_mu, two.d_mu_mu, three.d_gamma_mu},
                        {three.d_gamma_beta, three.d_gamma_mu, three.d_gamma_gamma}}};
  return fit;
}

// The profile at a location: with beta and mu at their maximum there, its
// slope is lnL's own in gamma, and its curvature the Schur complement
// H_gg - h' A^-1 h of the (beta, mu) block A.
LocationTerms ProfileTerms(const LocalTerms<3>& terms) {
  const auto& h = terms.hessian;
  const double det = h[0][0] * h[1][1] - h[0][1] * h[0][1];
  const double through = (h[1][1] * h[0][2] * h[0][2] - 2 * h[0][1] * h[0][2] * h[1][2] +
                          h[0][0] * h[1][2] * h[1][2]) /
                         det;
  return {terms.value, terms.gradient[2], h[2][2] - through};
}

// The inverse observed information in (beta, mu, gamma), taken to
// (beta, eta, gamma): d eta / d mu = eta.
std::vector<double> CovarianceOf(const LocationFit& fit) {
  std::vector<double> information(9);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) information[i * 3 + j] = -fit.terms.hessian[i][j];
  }
  const std::vector<double> inverse = InverseOfPositiveDefinite(information, 3);
  if (inverse.empty()) return inverse;
  // One value for each pair, so the matrix stays exactly symmetric.
  const double scale[3] = {1, fit.weibull3.eta, 1};
  std::vector<double> covariance(9);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = i; j < 3; ++j) {
      covariance[i * 3 + j] = covariance[j * 3 + i] = scale[i] * inverse[i * 3 + j] * scale[j];
    }
  }
  return covariance;
}

// Why there is no interior maximum, with the fit the search reached.
Refusal NoInteriorMaximum(LocationEnd end, const Weibull3Parameters& reached) {
  return RefusalAtEnd(
      end == LocationEnd::kAtFirstTime ? kWeibull3RisesToFirstFailure : kWeibull3RisesFarBelow,
      {{"beta", reached.beta}, {"eta", reached.eta}, {"gamma", reached.gamma}});
}

}  // namespace

Result<Weibull3Mle> FitWeibull3Mle(const Sample& sample) {
  if (Status checked = CheckSample(sample); !checked) return checked.refusal();
  if (!sample.intervals.empty()) return Refusal{kWeibull3Intervals};
  double first = std::numeric_limits<double>::infinity(), last = 0;
  for (const TimedUnits& units : sample.timed) {
    if (units.observation != Observation::kFailure) continue;
    first = std::min(first, units.time);
    last = std::max(last, units.time);
  }
  if (last == 0) return Refusal{kAllSuspended};
  // The first refusal of the two-parameter fit, for data no location can fit.
  std::optional<Refusal> refused;
  const auto criterion = [&](double distance) {
    const Result<LocationFit> fit = FitAtDistance(sample, first, distance);
    if (!fit) {
      if (!refused) refused = fit.refusal();
      return LocationTerms{kNaN, kNaN, kNaN};
    }
    return ProfileTerms(fit->terms);
  };
  const double spread = last > first ? last - first : first;
  const LocationMaximum top = MaximizeOverLocation(criterion, spread);
  if (top.end == LocationEnd::kNowhere) return *refused;
  const Result<LocationFit> fit = FitAtDistance(sample, first, top.distance);
  if (!fit) return fit.refusal();
  if (top.end != LocationEnd::kInterior) return NoInteriorMaximum(top.end, fit->weibull3);
  if (top.search.stop != SearchStop::kConverged) {
    return Refusal{NoMaximumReason(top.search.stop, kWeibull3NoMaximum)};
  }
  return Weibull3Mle{fit->weibull3, fit->terms.value, CovarianceOf(*fit), top.search};
}

}  // namespace fiab::analysis
