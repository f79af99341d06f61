#pragma once

#include <variant>

#include "analysis/weibull_distribution.h"

namespace fiab::analysis {

// F(t) = 1 - exp(-t / theta): a constant failure rate 1 / theta.
struct ExponentialParameters {
  double theta;  // mean life, > 0, in the input's time unit
};

// ln t normal with mean mu and standard deviation sigma.
struct LognormalParameters {
  double mu;     // in ln of the input's time unit
  double sigma;  // > 0
};

// A fitted life distribution of any of the three families.
using LifetimeDistribution =
    std::variant<WeibullParameters, ExponentialParameters, LognormalParameters>;

// The number of fitted parameters k (AICc).
int ParameterCount(const LifetimeDistribution& distribution);

// For t > 0: F(t), ln F(t), ln R(t) and ln f(t), each computed so it keeps
// its digits where F or R is near 0.
struct Tails {
  double failed_fraction;      // F(t)
  double log_failed_fraction;  // ln F(t)
  double log_survival;         // ln R(t)
};
// All three from one evaluation of the distribution.
Tails TailsAt(const LifetimeDistribution& distribution, double t);
double FailedFraction(const LifetimeDistribution& distribution, double t);
double LogSurvival(const LifetimeDistribution& distribution, double t);
double LogDensity(const LifetimeDistribution& distribution, double t);
// ln (F(end) - F(start)) for 0 <= start < end.
double LogIntervalProbability(const LifetimeDistribution& distribution, double start, double end);
// The time by which `failed_fraction` (in (0, 1)) has failed.
double Quantile(const LifetimeDistribution& distribution, double failed_fraction);

}  // namespace fiab::analysis
