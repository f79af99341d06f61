/*
 * Evaluates survivals, densities, tails and quantiles of whichever life distribution the variant
 * holds, in logs where the plain value could underflow. The public functions visit the variant
 * with a small function object that carries the time or probability and picks the overload for the
 * family. Normal, Gumbel and loglogistic have no overloads of their own for these: AsLocationScale
 * maps them to a standard law of z, which one constrained template then evaluates. FailedFraction
 * and LogIntervalProbability build on LogSurvival, and LogFailedFraction on TailsAt.
 */
#include "analysis/lifetime_distribution.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/math_policy.h"
#include "analysis/normal_tails.h"
#include "analysis/standard_laws.h"

namespace fiab::analysis {
namespace {

// Weibull: the cumulative hazard (t/eta)^beta, through logs so neither
// power overflows on its own.
double CumulativeHazard(const WeibullParameters& w, double t) {
  // With eta = 100, beta = 2 and t = 200 this is exp(2 ln 2) = 4. At t = 0 the logarithm is minus
  // infinity and the hazard comes out as 0.
  return std::exp(w.beta * (std::log(t) - std::log(w.eta)));
}

double Standardised(const LognormalParameters& l, double t) {
  return (std::log(t) - l.mu) / l.sigma;
}

// The families that are a standard law of (x - mu) / sigma, x = t or ln t.
struct LocationScale {
  // Held by reference, so the law must outlive this object.
  const StandardLaw& law;
  bool log_axis;
  double mu, sigma;

  double Z(double t) const { return ((log_axis ? std::log(t) : t) - mu) / sigma; }
  double LogDensity(double t) const {
    // The change of variable from z to t: dz/dt is 1 / sigma on the plain axis and 1 / (sigma t)
    // on the log axis, hence the extra ln t.
    return law.log_density(Z(t)).value - std::log(sigma) - (log_axis ? std::log(t) : 0.0);
  }
  double Quantile(double p) const {
    // The exponential is increasing, so the p-quantile of ln t maps straight to the p-quantile of
    // t.
    const double x = mu + sigma * law.quantile(p);
    return log_axis ? std::exp(x) : x;
  }
};

LocationScale AsLocationScale(const NormalParameters& n) {
  return {kNormalLaw, false, n.mu, n.sigma};
}
LocationScale AsLocationScale(const GumbelParameters& g) {
  return {kSmallestExtremeLaw, false, g.mu, g.sigma};
}
LocationScale AsLocationScale(const LoglogisticParameters& l) {
  // (t / alpha)^beta = exp((ln t - ln alpha) beta), so mu is ln alpha and sigma is 1 / beta. With
  // alpha = 100, beta = 2 and t = 200, z = ln 2 / 0.5 = 1.386 and e^z = 4.
  return {kLogisticLaw, true, std::log(l.alpha), 1.0 / l.beta};
}

// Holds for a family as soon as it has an AsLocationScale overload, which is what routes it to the
// templates in the visitors below.
template <typename Family>
concept IsLocationScale = requires(const Family& f) { AsLocationScale(f); };

// Gamma: ln Q(k, x) and ln P(k, x) from Boost.Math, each from its own side
// so that the small one keeps its digits.
double GammaLogSurvival(const GammaParameters& g, double t) {
  return std::log(math::GammaQ(g.k, t / g.theta));
}
double GammaLogFailed(const GammaParameters& g, double t) {
  return std::log(math::GammaP(g.k, t / g.theta));
}

// Weibull3 in terms of the two-parameter law of t - gamma.
WeibullParameters Shifted(const Weibull3Parameters& w) { return {w.beta, w.eta}; }

// Overloads for std::visit: one per family and quantity.
struct LogSurvivalOf {
  double t;
  double operator()(const WeibullParameters& w) const { return -CumulativeHazard(w, t); }
  double operator()(const ExponentialParameters& e) const { return -t / e.theta; }
  double operator()(const LognormalParameters& l) const { return LogNormalSf(Standardised(l, t)); }
  double operator()(const Weibull3Parameters& w) const {
    // Up to gamma nothing has failed, so ln R is 0. The test also keeps a negative t - gamma away
    // from the logarithm in CumulativeHazard.
    return t > w.gamma ? -CumulativeHazard(Shifted(w), t - w.gamma) : 0.0;
  }
  double operator()(const GammaParameters& g) const { return GammaLogSurvival(g, t); }
  double operator()(const WeibullPartsParameters& w) const { return PartsLogSurvival(w, t); }
  template <IsLocationScale Family>
  double operator()(const Family& f) const {
    const LocationScale l = AsLocationScale(f);
    return l.law.log_survival(l.Z(t)).value;
  }
};

// From a cumulative hazard H: F = 1 - exp(-H) without cancellation.
Tails TailsOfHazard(double hazard) {
  // For H = 1e-20, 1 - exp(-H) would round to 0, while expm1 returns 1e-20. H = 0 gives F = 0 and
  // ln F = minus infinity.
  const double failed = -math::Expm1(-hazard);
  return {failed, std::log(failed), -hazard};
}

struct TailsOf {
  double t;
  Tails operator()(const WeibullParameters& w) const {
    return TailsOfHazard(CumulativeHazard(w, t));
  }
  Tails operator()(const ExponentialParameters& e) const { return TailsOfHazard(t / e.theta); }
  Tails operator()(const LognormalParameters& l) const {
    const double z = Standardised(l, t);
    const double log_failed = LogNormalCdf(z);
    // The two logs come from separate evaluations, because deriving one from the other would lose
    // the digits of whichever tail is small.
    return {std::exp(log_failed), log_failed, LogNormalSf(z)};
  }
  Tails operator()(const Weibull3Parameters& w) const {
    // F = 0 and R = 1 up to and at gamma. Written as a negation, the test also catches a NaN time.
    if (!(t > w.gamma)) return {0.0, -std::numeric_limits<double>::infinity(), 0.0};
    return TailsOfHazard(CumulativeHazard(Shifted(w), t - w.gamma));
  }
  Tails operator()(const GammaParameters& g) const {
    const double log_failed = GammaLogFailed(g, t);
    return {std::exp(log_failed), log_failed, GammaLogSurvival(g, t)};
  }
  Tails operator()(const WeibullPartsParameters& w) const {
    const double log_failed = PartsLogFailedFraction(w, t);
    return {std::exp(log_failed), log_failed, PartsLogSurvival(w, t)};
  }
  template <IsLocationScale Family>
  Tails operator()(const Family& f) const {
    const LocationScale l = AsLocationScale(f);
    const double z = l.Z(t);
    const double log_failed = l.law.log_failed(z).value;
    return {std::exp(log_failed), log_failed, l.law.log_survival(z).value};
  }
};

struct LogDensityOf {
  double t;
  double operator()(const WeibullParameters& w) const {
    const double log_ratio = std::log(t) - std::log(w.eta);
    // ln f = ln(beta / eta) + (beta - 1) ln(t / eta) - (t / eta)^beta. It needs t > 0: at t = 0
    // and beta = 1 the product is 0 times minus infinity, a NaN.
    return std::log(w.beta) - std::log(w.eta) + (w.beta - 1.0) * log_ratio -
           std::exp(w.beta * log_ratio);
  }
  double operator()(const ExponentialParameters& e) const {
    return -std::log(e.theta) - t / e.theta;
  }
  double operator()(const LognormalParameters& l) const {
    return LogNormalPdf(Standardised(l, t)) - std::log(l.sigma) - std::log(t);
  }
  double operator()(const Weibull3Parameters& w) const {
    if (!(t > w.gamma)) return -std::numeric_limits<double>::infinity();
    // A shift has derivative 1, so the two-parameter density at t - gamma needs no further term.
    return LogDensityOf{t - w.gamma}(Shifted(w));
  }
  double operator()(const GammaParameters& g) const {
    return -std::lgamma(g.k) - g.k * std::log(g.theta) + (g.k - 1.0) * std::log(t) - t / g.theta;
  }
  double operator()(const WeibullPartsParameters& w) const { return PartsLogDensity(w, t); }
  template <IsLocationScale Family>
  double operator()(const Family& f) const {
    return AsLocationScale(f).LogDensity(t);
  }
};

struct QuantileOf {
  double p;
  double operator()(const WeibullParameters& w) const { return WeibullQuantile(w, p); }
  // Inverts 1 - exp(-t / theta) = p. With theta = 100 and p = 0.5 this is 69.3; log1p keeps the
  // digits of a small p.
  double operator()(const ExponentialParameters& e) const { return -e.theta * math::Log1p(-p); }
  double operator()(const LognormalParameters& l) const {
    // The standard normal quantile, from Phi(z) = erfc(-z / sqrt 2) / 2. At p = 0.5 z is 0 and the
    // result is the median e^mu.
    const double z = -std::numbers::sqrt2 * math::ErfcInv(2.0 * p);
    return std::exp(l.mu + l.sigma * z);
  }
  double operator()(const Weibull3Parameters& w) const {
    return w.gamma + WeibullQuantile(Shifted(w), p);
  }
  double operator()(const GammaParameters& g) const { return g.theta * math::GammaPInverse(g.k, p); }
  double operator()(const WeibullPartsParameters& w) const { return PartsQuantile(w, p); }
  template <IsLocationScale Family>
  double operator()(const Family& f) const {
    return AsLocationScale(f).Quantile(p);
  }
};

struct ParameterCountOf {
  int operator()(const ExponentialParameters&) const { return 1; }
  int operator()(const Weibull3Parameters&) const { return 3; }
  // Here the count depends on the model held in the value, not on the type alone.
  int operator()(const WeibullPartsParameters& w) const { return PartsParameterCount(w.model); }
  // The fallback for the two-parameter families; a family with another count needs its own
  // overload, or it is silently counted as 2.
  int operator()(const auto&) const { return 2; }
};

// Laws on the whole line, where F(0) > 0.
struct WholeLineOf {
  bool operator()(const NormalParameters&) const { return true; }
  bool operator()(const GumbelParameters&) const { return true; }
  // A new law with mass below zero must be listed above, or LogIntervalProbability takes its R(0)
  // as 1.
  bool operator()(const auto&) const { return false; }
};

}  // namespace

int ParameterCount(const LifetimeDistribution& distribution) {
  return std::visit(ParameterCountOf{}, distribution);
}

double FailedFraction(const LifetimeDistribution& distribution, double t) {
  // With R = 0.9, ln R = -0.10536 and expm1 gives back F = 0.1; a tiny F survives as long as ln R
  // does.
  return -math::Expm1(LogSurvival(distribution, t));
}

Tails TailsAt(const LifetimeDistribution& distribution, double t) {
  return std::visit(TailsOf{t}, distribution);
}

double LogSurvival(const LifetimeDistribution& distribution, double t) {
  return std::visit(LogSurvivalOf{t}, distribution);
}

double LogDensity(const LifetimeDistribution& distribution, double t) {
  return std::visit(LogDensityOf{t}, distribution);
}

// For R(start) = 0.5 and R(end) = 0.2 the result is ln 0.5 + ln(1 - 0.4) = ln 0.3. The order start
// < end matters: equal ends give minus infinity, reversed ends the log of a negative number. A
// start of 0 skips the evaluation unless the law covers the whole line, since R(0) is then 1.
double LogIntervalProbability(const LifetimeDistribution& distribution, double start, double end) {
  // R(start) - R(end) = R(start) (1 - R(end) / R(start)): exact in the upper
  // tail, where both survivals are tiny, and in the lower, where both are
  // near 1.
  const double log_start = start > 0.0 || std::visit(WholeLineOf{}, distribution)
                               ? LogSurvival(distribution, start)
                               : 0.0;
  const double log_end = LogSurvival(distribution, end);
  return log_start + std::log(-math::Expm1(log_end - log_start));
}

double LogFailedFraction(const LifetimeDistribution& distribution, double t) {
  // Read from TailsAt because the log of a rounded FailedFraction would lose the lower tail.
  return TailsAt(distribution, t).log_failed_fraction;
}

double Quantile(const LifetimeDistribution& distribution, double failed_fraction) {
  return std::visit(QuantileOf{failed_fraction}, distribution);
}

}  // namespace fiab::analysis
