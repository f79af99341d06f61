#include "analysis/exponential_fit.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "analysis/log_likelihood.h"
#include "analysis/refusals.h"
#include "analysis/safeguarded_newton.h"
#include "analysis/unit_counts.h"

namespace fiab::analysis {
namespace {

// The log-likelihood as a function of the failure rate lambda = 1/theta:
// r ln lambda - lambda A + sum c ln(1 - exp(-lambda w)), with r the exact
// failures, A all the time units were seen working (exact failure and
// suspension times, interval starts) and w each interval's width.
class RateLikelihood {
 public:
  explicit RateLikelihood(const Sample& sample) : sample_(sample) {
    for (const TimedUnits& units : sample.timed) {
      const double count = static_cast<double>(units.count);
      if (units.observation == Observation::kFailure) exact_failures_ += count;
      exposure_ += count * units.time;
    }
    for (const IntervalUnits& units : sample.intervals) {
      exposure_ += static_cast<double>(units.count) * units.start;
    }
  }

  double exposure() const { return exposure_; }

  double Value(double rate) const {
    double value = exact_failures_ * std::log(rate) - rate * exposure_;
    for (const IntervalUnits& units : sample_.intervals) {
      value += static_cast<double>(units.count) *
               std::log(-std::expm1(-rate * (units.end - units.start)));
    }
    return value;
  }

  // The score dL/dlambda, decreasing in lambda.
  double Score(double rate) const {
    double score = exact_failures_ / rate - exposure_;
    for (const IntervalUnits& units : sample_.intervals) {
      const double width = units.end - units.start;
      score += static_cast<double>(units.count) * width / std::expm1(rate * width);
    }
    return score;
  }

  // d2L/dlambda2 < 0; each interval's term c w^2 e^(lw) / (e^(lw) - 1)^2 is
  // written so it neither overflows nor cancels.
  double Curvature(double rate) const {
    double curvature = -exact_failures_ / (rate * rate);
    for (const IntervalUnits& units : sample_.intervals) {
      const double width = units.end - units.start;
      curvature -= static_cast<double>(units.count) * width * width /
                   (std::expm1(rate * width) * -std::expm1(-rate * width));
    }
    return curvature;
  }

 private:
  const Sample& sample_;
  double exact_failures_ = 0.0;
  double exposure_ = 0.0;
};

struct ScoreAndSlope {
  double value;
  double slope;
};

Bounds ChiSquareBounds(const Sample& sample, double confidence) {
  const UnitCounts counts = CountUnits(sample);
  double total_time = 0.0;
  for (const TimedUnits& units : sample.timed) {
    total_time += static_cast<double>(units.count) * units.time;
  }
  const double a = 1.0 - confidence;
  const double failures = static_cast<double>(counts.exact_failures);
  const double lower_degrees = counts.suspensions > 0 ? 2.0 * failures + 2.0 : 2.0 * failures;
  namespace bm = boost::math;
  const double lower_quantile =
      bm::quantile(bm::chi_squared_distribution<double>(lower_degrees), 1.0 - a / 2.0);
  const double upper_quantile =
      bm::quantile(bm::chi_squared_distribution<double>(2.0 * failures), a / 2.0);
  return Bounds{2.0 * total_time / lower_quantile, 2.0 * total_time / upper_quantile};
}

// The rate on one side of the estimate (factor 1/2 walks down, 2 up) where
// the log-likelihood has fallen to `target`.
double RateAtLevel(const RateLikelihood& likelihood, double best_rate, double target,
                   double factor) {
  auto excess = [&](double rate) { return likelihood.Value(rate) - target; };
  double near = best_rate;
  double far = best_rate * factor;
  while (excess(far) > 0.0) {
    near = far;
    far *= factor;
  }
  boost::math::tools::eps_tolerance<double> tolerance(50);
  std::uintmax_t iterations = 200;
  const auto root =
      factor < 1.0 ? boost::math::tools::toms748_solve(excess, far, near, tolerance, iterations)
                   : boost::math::tools::toms748_solve(excess, near, far, tolerance, iterations);
  return (root.first + root.second) / 2.0;
}

Bounds LikelihoodRatioBounds(const Sample& sample, const ExponentialFit& fit, double confidence) {
  const RateLikelihood likelihood(sample);
  const double best_rate = 1.0 / fit.exponential.theta;
  const double drop =
      boost::math::quantile(boost::math::chi_squared_distribution<double>(1.0), confidence) / 2.0;
  const double target = likelihood.Value(best_rate) - drop;
  const double low_rate = RateAtLevel(likelihood, best_rate, target, 0.5);
  const double high_rate = RateAtLevel(likelihood, best_rate, target, 2.0);
  return Bounds{1.0 / high_rate, 1.0 / low_rate};
}

}  // namespace

Result<ExponentialFit> FitExponential(const Sample& sample) {
  const UnitCounts counts = CountUnits(sample);
  if (counts.failures() == 0) return Refusal{kAllSuspended};
  const RateLikelihood likelihood(sample);
  if (!(likelihood.exposure() > 0.0)) {
    return Refusal{
        "Verosimilitatea exponentiala nu are maxim: toate unitatile au cedat "
        "in intervale care incep la 0."};
  }
  double theta = 0.0;
  if (sample.intervals.empty()) {
    theta = likelihood.exposure() / static_cast<double>(counts.exact_failures);
  } else {
    double widths = 0.0;
    for (const IntervalUnits& units : sample.intervals) {
      widths += static_cast<double>(units.count) * (units.end - units.start);
    }
    const double start =
        static_cast<double>(counts.failures()) / (likelihood.exposure() + widths / 2.0);
    // The score falls from +infinity at rate 0 to -A: one root, the maximum.
    const auto score = [&](double rate) {
      return ScoreAndSlope{likelihood.Score(rate), likelihood.Curvature(rate)};
    };
    const std::optional<double> rate = SolveByNewton(
        score, Crossing::kFalling, start, 0.0, std::numeric_limits<double>::infinity(), 1e-14);
    if (!rate) return Refusal{"Verosimilitatea exponentiala nu are maxim."};
    theta = 1.0 / *rate;
  }
  const ExponentialParameters exponential{theta};
  return ExponentialFit{exponential, LogLikelihood(sample, exponential)};
}

ThetaBounds ExponentialThetaBounds(const Sample& sample, const ExponentialFit& fit,
                                   double confidence) {
  if (sample.intervals.empty()) {
    return {ChiSquareBounds(sample, confidence), ThetaBoundsMethod::kChiSquare};
  }
  return {LikelihoodRatioBounds(sample, fit, confidence), ThetaBoundsMethod::kLikelihoodRatio};
}

Bounds ExponentialBLifeBounds(const Bounds& theta, double failed_fraction) {
  const double per_theta = -std::log1p(-failed_fraction);
  return Bounds{theta.lower * per_theta, theta.upper * per_theta};
}

Bounds ExponentialReliabilityBounds(const Bounds& theta, double t) {
  return Bounds{std::exp(-t / theta.lower), std::exp(-t / theta.upper)};
}

}  // namespace fiab::analysis
