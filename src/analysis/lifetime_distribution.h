#pragma once

#include <variant>

#include "analysis/weibull_distribution.h"
#include "analysis/weibull_parts_parameters.h"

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

// Weibull on t - gamma: no failure before the location gamma.
struct Weibull3Parameters {
  double beta;   // shape, > 0
  double eta;    // scale, > 0
  double gamma;  // location, in the input's time unit
};

// t normal with mean mu and standard deviation sigma (the whole line).
struct NormalParameters {
  double mu;
  double sigma;  // > 0
};

// F(t) = P(k, t / theta), the regularised lower incomplete gamma function.
struct GammaParameters {
  double k;      // shape, > 0
  double theta;  // scale, > 0
};

// F(t) = 1 / (1 + (t / alpha)^-beta): ln t logistic.
struct LoglogisticParameters {
  double alpha;  // the median, > 0
  double beta;   // shape, > 0
};

// The smallest extreme value law of t: F(t) = 1 - exp(-exp((t - mu) / sigma)).
struct GumbelParameters {
  double mu;
  double sigma;  // > 0
};

// A fitted life distribution of any family.
using LifetimeDistribution =
    std::variant<WeibullParameters, ExponentialParameters, LognormalParameters,
                 Weibull3Parameters, NormalParameters, GammaParameters, LoglogisticParameters,
                 GumbelParameters, WeibullPartsParameters>;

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
// ln (F(end) - F(start)) for 0 <= start < end (F(0) is 0 except for the
// laws on the whole line, normal and Gumbel).
double LogIntervalProbability(const LifetimeDistribution& distribution, double start, double end);
// ln F(t).
double LogFailedFraction(const LifetimeDistribution& distribution, double t);
// The time by which `failed_fraction` (in (0, 1)) has failed.
double Quantile(const LifetimeDistribution& distribution, double failed_fraction);

}  // namespace fiab::analysis
