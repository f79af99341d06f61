#include "analysis/lifetime_distribution.h"

#include <cmath>
#include <numbers>

#include "analysis/math_policy.h"
#include "analysis/normal_tails.h"

namespace fiab::analysis {
namespace {

// Weibull: the cumulative hazard (t/eta)^beta, through logs so neither
// power overflows on its own.
double CumulativeHazard(const WeibullParameters& w, double t) {
  return std::exp(w.beta * (std::log(t) - std::log(w.eta)));
}

double Standardised(const LognormalParameters& l, double t) {
  return (std::log(t) - l.mu) / l.sigma;
}

// Overloads for std::visit: one per family and quantity.
struct LogSurvivalOf {
  double t;
  double operator()(const WeibullParameters& w) const { return -CumulativeHazard(w, t); }
  double operator()(const ExponentialParameters& e) const { return -t / e.theta; }
  double operator()(const LognormalParameters& l) const { return LogNormalSf(Standardised(l, t)); }
};

// From a cumulative hazard H: F = 1 - exp(-H) without cancellation.
Tails TailsOfHazard(double hazard) {
  const double failed = -std::expm1(-hazard);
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
    return {std::exp(log_failed), log_failed, LogNormalSf(z)};
  }
};

struct LogDensityOf {
  double t;
  double operator()(const WeibullParameters& w) const {
    const double log_ratio = std::log(t) - std::log(w.eta);
    return std::log(w.beta) - std::log(w.eta) + (w.beta - 1.0) * log_ratio -
           std::exp(w.beta * log_ratio);
  }
  double operator()(const ExponentialParameters& e) const {
    return -std::log(e.theta) - t / e.theta;
  }
  double operator()(const LognormalParameters& l) const {
    return LogNormalPdf(Standardised(l, t)) - std::log(l.sigma) - std::log(t);
  }
};

struct QuantileOf {
  double p;
  double operator()(const WeibullParameters& w) const { return WeibullQuantile(w, p); }
  double operator()(const ExponentialParameters& e) const { return -e.theta * std::log1p(-p); }
  double operator()(const LognormalParameters& l) const {
    const double z = -std::numbers::sqrt2 * math::ErfcInv(2.0 * p);
    return std::exp(l.mu + l.sigma * z);
  }
};

}  // namespace

int ParameterCount(const LifetimeDistribution& distribution) {
  return std::holds_alternative<ExponentialParameters>(distribution) ? 1 : 2;
}

double FailedFraction(const LifetimeDistribution& distribution, double t) {
  return -std::expm1(LogSurvival(distribution, t));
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

double LogIntervalProbability(const LifetimeDistribution& distribution, double start, double end) {
  // R(start) - R(end) = R(start) (1 - R(end) / R(start)): exact in the upper
  // tail, where both survivals are tiny, and in the lower, where both are
  // near 1.
  const double log_start = start > 0.0 ? LogSurvival(distribution, start) : 0.0;
  const double log_end = LogSurvival(distribution, end);
  return log_start + std::log(-std::expm1(log_end - log_start));
}

double Quantile(const LifetimeDistribution& distribution, double failed_fraction) {
  return std::visit(QuantileOf{failed_fraction}, distribution);
}

}  // namespace fiab::analysis
