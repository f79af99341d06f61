#include "analysis/likelihood_ratio_bounds.h"

#include <cmath>
#include <limits>
#include <optional>

#include "analysis/input_checks.h"
#include "analysis/math_policy.h"
#include "analysis/refusals.h"
#include "analysis/safeguarded_newton.h"
#include "analysis/weibull_likelihood.h"

namespace fiab::analysis {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The inner maximum must be tight: the outer slope is read off it.
constexpr double kInnerTolerance = 1e-13;
constexpr double kBoundTolerance = 1e-11;

struct ValueAndSlope {
  double value, slope;
};
constexpr ValueAndSlope kNoValue{std::numeric_limits<double>::quiet_NaN(), 0};

// The profile log-likelihood of beta, the maximum over eta at a fixed beta,
// with its slope in beta (the partial derivative at that maximum).
class ShapeProfile {
 public:
  ShapeProfile(const WeibullLikelihood& likelihood, double mu) : likelihood_(likelihood), mu_(mu) {}

  ValueAndSlope At(double beta) {
    const WeibullLikelihood::TimedSums sums = likelihood_.SumTimed(beta);
    if (likelihood_.has_intervals()) {
      // ln L is concave in mu (a log-concave location family): the root of
      // its mu-derivative, in eta so the solver's positive domain fits.
      const auto slope_in_mu = [&](double eta) {
        const LikelihoodDerivatives d = likelihood_.Evaluate(beta, std::log(eta), sums);
        return ValueAndSlope{d.d_mu, d.d_mu_mu / eta};
      };
      const std::optional<double> eta = SolveByNewton(slope_in_mu, Crossing::kFalling,
                                                      std::exp(mu_), 0, kInfinity, kInnerTolerance);
      if (!eta) return kNoValue;
      mu_ = std::log(*eta);
    } else {
      // Exact times: eta^beta = sum of count t^beta / failures.
      mu_ = std::log(sums.s0 / likelihood_.exact_failures()) / beta + likelihood_.shift();
    }
    const LikelihoodDerivatives d = likelihood_.Evaluate(beta, mu_, sums);
    return {d.value, d.d_beta};
  }

 private:
  const WeibullLikelihood& likelihood_;
  double mu_;  // the last maximising mu, where the next search starts
};

// The profile log-likelihood of eta, the maximum over beta at a fixed eta,
// with its slope in eta.
class ScaleProfile {
 public:
  ScaleProfile(const WeibullLikelihood& likelihood, const WeibullParameters& mle)
      : likelihood_(likelihood), mu_(std::log(mle.eta)), beta_(mle.beta) {
    last_ = likelihood_.Evaluate(beta_, mu_);
  }

  ValueAndSlope At(double eta) {
    const double mu = std::log(eta);
    // Start where the maximising beta moves to along the previous point's
    // tangent: d(beta*)/d(mu) = -(d2/d beta d mu) / (d2/d beta2).
    const double predicted = beta_ - last_.d_beta_mu / last_.d_beta_beta * (mu - mu_);
    LikelihoodDerivatives d;
    const auto slope_in_beta = [&](double beta) {
      d = likelihood_.Evaluate(beta, mu);
      return ValueAndSlope{d.d_beta, d.d_beta_beta};
    };
    const double guess = predicted > 0 && std::isfinite(predicted) ? predicted : beta_;
    const std::optional<double> beta =
        SolveByNewton(slope_in_beta, Crossing::kFalling, guess, 0, kInfinity, kInnerTolerance);
    if (!beta) return kNoValue;
    // `d` was taken at the returned beta, the last point evaluated.
    beta_ = *beta;
    mu_ = mu;
    last_ = d;
    return {d.value, d.d_mu / eta};
  }

 private:
  const WeibullLikelihood& likelihood_;
  double mu_;
  double beta_;
  LikelihoodDerivatives last_;
};

// Where a profile falls to `target` in (lower, upper), starting from `guess`
// (a Fisher bound). The profile is a copy: each side starts its warm starts
// from the estimate.
template <typename Profile>
std::optional<double> ProfileCrossing(Profile profile, double target, Crossing crossing,
                                      double guess, double lower, double upper) {
  const auto above_target = [&](double x) {
    const ValueAndSlope p = profile.At(x);
    return ValueAndSlope{p.value - target, p.slope};
  };
  return SolveByNewton(above_target, crossing, guess, lower, upper, kBoundTolerance);
}

template <typename Profile>
std::optional<Bounds> ProfileCrossings(const Profile& profile, double estimate,
                                       const Bounds& fisher, double target) {
  const std::optional<double> lower =
      ProfileCrossing(profile, target, Crossing::kRising, fisher.lower, 0, estimate);
  const std::optional<double> upper =
      ProfileCrossing(profile, target, Crossing::kFalling, fisher.upper, estimate, kInfinity);
  if (!lower || !upper) return std::nullopt;
  return Bounds{*lower, *upper};
}

}  // namespace

Result<WeibullLikelihoodRatioBounds> LikelihoodRatioBounds(const Sample& sample,
                                                           const WeibullMle& mle,
                                                           double confidence) {
  return LikelihoodRatioBounds(WeibullLikelihood(sample), mle, confidence);
}

Result<WeibullLikelihoodRatioBounds> LikelihoodRatioBounds(const WeibullLikelihood& likelihood,
                                                           const WeibullMle& mle,
                                                           double confidence) {
  if (Status checked = CheckConfidence(confidence); !checked) return checked.refusal();
  const double target = mle.loglik - math::ChiSquaredUpperQuantile(1, 1 - confidence) / 2;
  const std::optional<Bounds> beta =
      ProfileCrossings(ShapeProfile(likelihood, std::log(mle.weibull.eta)), mle.weibull.beta,
                       FisherBetaBounds(mle, confidence), target);
  const std::optional<Bounds> eta =
      ProfileCrossings(ScaleProfile(likelihood, mle.weibull), mle.weibull.eta,
                       FisherEtaBounds(mle, confidence), target);
  if (!beta || !eta) {
    return Refusal{kProfileDoesNotFall};
  }
  return WeibullLikelihoodRatioBounds{*beta, *eta};
}

}  // namespace fiab::analysis
