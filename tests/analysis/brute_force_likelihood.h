#pragma once

#include <cmath>
#include <functional>

#include "analysis/sample.h"
#include "analysis/weibull_distribution.h"

namespace fiab::analysis::testing {

// R(t) = exp(-(t/eta)^beta) from its definition (1 at t = 0).
inline double WeibullSurvival(double beta, double eta, double t) {
  return t <= 0 ? 1.0 : std::exp(-std::pow(t / eta, beta));
}

// The Weibull log-likelihood summed unit group by unit group straight from
// its definition, with none of the library's rearrangements: the second
// method the library's fits are checked against.
inline double BruteForceLogLikelihood(const Sample& sample, double beta, double eta) {
  double total = 0;
  for (const TimedUnits& units : sample.timed) {
    const double ratio = units.time / eta;
    const double hazard = std::pow(ratio, beta);
    const double log_density = std::log(beta / eta) + (beta - 1) * std::log(ratio) - hazard;
    total += units.count * (units.observation == Observation::kFailure ? log_density : -hazard);
  }
  for (const IntervalUnits& units : sample.intervals) {
    total += units.count * std::log(WeibullSurvival(beta, eta, units.start) -
                                    WeibullSurvival(beta, eta, units.end));
  }
  return total;
}

// The maximum of a unimodal function on [low, high] by golden-section search
// to `tolerance` in its argument; returns the argument.
inline double GoldenMaximum(const std::function<double(double)>& f, double low, double high,
                            double tolerance) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double a = low, b = high;
  double c = b - ratio * (b - a), d = a + ratio * (b - a);
  double fc = f(c), fd = f(d);
  while (b - a > tolerance) {
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - ratio * (b - a);
      fc = f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + ratio * (b - a);
      fd = f(d);
    }
  }
  return (a + b) / 2;
}

// ln eta maximising the likelihood at a fixed beta, by golden search over a
// wide range of ln eta.
inline double BruteForceBestLogEta(const Sample& sample, double beta, double low_log_eta,
                                   double high_log_eta) {
  return GoldenMaximum(
      [&](double log_eta) { return BruteForceLogLikelihood(sample, beta, std::exp(log_eta)); },
      low_log_eta, high_log_eta, 1e-11);
}

// ln beta maximising the likelihood at a fixed eta.
inline double BruteForceBestLogBeta(const Sample& sample, double eta) {
  return GoldenMaximum(
      [&](double log_beta) { return BruteForceLogLikelihood(sample, std::exp(log_beta), eta); },
      std::log(0.02), std::log(5000.0), 1e-11);
}

}  // namespace fiab::analysis::testing
