#include "analysis/exponential_fit.h"

#include <algorithm>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "analysis/input_checks.h"
#include "analysis/log_likelihood.h"
#include "analysis/math_policy.h"
#include "analysis/maximize.h"
#include "analysis/refusals.h"
#include "analysis/unit_counts.h"

namespace fiab::analysis {
namespace {

// The largest time the sample names (an exact time or an interval's end):
// the fit works in that unit, so sums over many times near the largest
// double, which a total time on test in the input's unit would overflow,
// stay near the number of units.
double LargestTime(const Sample& sample) {
  double largest = 0.0;
  for (const TimedUnits& units : sample.timed) largest = std::max(largest, units.time);
  for (const IntervalUnits& units : sample.intervals) largest = std::max(largest, units.end);
  return largest;
}

// The log-likelihood as a function of the failure rate lambda = 1/theta, in
// the sample's scaled time unit: r ln lambda - lambda A + sum c ln(1 -
// exp(-lambda w)), with r the exact failures, A all the time units were
// seen working (exact failure and suspension times, interval starts, less
// the delayed units' entries) and w
// each interval's width (up to r ln unit, the same at every rate).
class RateLikelihood {
 public:
  explicit RateLikelihood(const Sample& sample) : sample_(sample), unit_(LargestTime(sample)) {
    for (const TimedUnits& units : sample.timed) {
      const double count = static_cast<double>(units.count);
      if (units.observation == Observation::kFailure) exact_failures_ += count;
      exposure_ += count * (units.time / unit_);
      if (units.observation == Observation::kSuspension) suspended_ += count;
    }
    for (const IntervalUnits& units : sample.intervals) {
      exposure_ += static_cast<double>(units.count) * (units.start / unit_);
    }
    // A delayed unit was seen working only from its entry on.
    for (const EntryUnits& units : sample.entries) {
      exposure_ -= static_cast<double>(units.count) * (units.time / unit_);
    }
  }

  double unit() const { return unit_; }
  double exposure() const { return exposure_; }
  bool any_suspended() const { return suspended_ > 0.0; }

  double Value(double rate) const {
    double value = exact_failures_ * std::log(rate) - rate * exposure_;
    for (const IntervalUnits& units : sample_.intervals) {
      value += static_cast<double>(units.count) * std::log(-math::Expm1(-rate * Width(units)));
    }
    return value;
  }

  // The score dL/dlambda, decreasing in lambda.
  double Score(double rate) const {
    double score = exact_failures_ / rate - exposure_;
    for (const IntervalUnits& units : sample_.intervals) {
      const double width = Width(units);
      score += static_cast<double>(units.count) * width / math::Expm1(rate * width);
    }
    return score;
  }

  // d2L/dlambda2 < 0; each interval's term c w^2 e^(lw) / (e^(lw) - 1)^2 is
  // written so it neither overflows nor cancels.
  double Curvature(double rate) const {
    double curvature = -exact_failures_ / (rate * rate);
    for (const IntervalUnits& units : sample_.intervals) {
      const double width = Width(units);
      curvature -= static_cast<double>(units.count) * width * width /
                   (math::Expm1(rate * width) * -math::Expm1(-rate * width));
    }
    return curvature;
  }

 private:
  double Width(const IntervalUnits& units) const { return units.end / unit_ - units.start / unit_; }

  const Sample& sample_;
  double unit_;
  double exact_failures_ = 0.0;
  double suspended_ = 0.0;
  double exposure_ = 0.0;
};

struct ScoreAndSlope {
  double value;
  double slope;
};

// Theta's bounds in the sample's scaled unit.
Bounds ChiSquareBounds(const RateLikelihood& likelihood, const UnitCounts& counts,
                       double confidence) {
  const double a = 1.0 - confidence;
  const double failures = static_cast<double>(counts.exact_failures);
  const double lower_degrees = likelihood.any_suspended() ? 2.0 * failures + 2.0 : 2.0 * failures;
  const double lower_quantile = math::ChiSquaredUpperQuantile(lower_degrees, a / 2.0);
  const double upper_quantile = math::ChiSquaredQuantile(2.0 * failures, a / 2.0);
  const double total_time = likelihood.exposure();
  return Bounds{2.0 * total_time / lower_quantile, 2.0 * total_time / upper_quantile};
}

// The rate on one side of the estimate (factor 1/2 walks down, 2 up) where
// the log-likelihood has fallen to `target`; NaN when the solver's budget
// runs out before it brackets the level to the last bits.
double RateAtLevel(const RateLikelihood& likelihood, double best_rate, double target,
                   double factor) {
  auto excess = [&](double rate) { return likelihood.Value(rate) - target; };
  double near = best_rate;
  double far = best_rate * factor;
  while (excess(far) > 0.0) {
    near = far;
    far *= factor;
  }
  constexpr std::uintmax_t kBudget = 200;
  boost::math::tools::eps_tolerance<double> tolerance(50);
  std::uintmax_t iterations = kBudget;
  const auto root = factor < 1.0 ? boost::math::tools::toms748_solve(excess, far, near, tolerance,
                                                                     iterations, math::Policy())
                                 : boost::math::tools::toms748_solve(excess, near, far, tolerance,
                                                                     iterations, math::Policy());
  if (iterations >= kBudget) return std::numeric_limits<double>::quiet_NaN();
  return (root.first + root.second) / 2.0;
}

// Theta's bounds in the sample's scaled unit.
Bounds LikelihoodRatioBounds(const RateLikelihood& likelihood, const ExponentialFit& fit,
                             double confidence) {
  const double best_rate = likelihood.unit() / fit.exponential.theta;
  const double drop = math::ChiSquaredUpperQuantile(1.0, 1.0 - confidence) / 2.0;
  const double target = likelihood.Value(best_rate) - drop;
  const double low_rate = RateAtLevel(likelihood, best_rate, target, 0.5);
  const double high_rate = RateAtLevel(likelihood, best_rate, target, 2.0);
  return Bounds{1.0 / high_rate, 1.0 / low_rate};
}

}  // namespace

Result<ExponentialFit> FitExponential(const Sample& sample) {
  if (Status checked = CheckSample(sample); !checked) return checked.refusal();
  const UnitCounts counts = CountUnits(sample);
  if (counts.failures() == 0) return Refusal{kAllSuspended};
  const RateLikelihood likelihood(sample);
  if (!(likelihood.exposure() > 0.0)) return Refusal{kExponentialOnlyFromZero};
  double rate = 0.0;  // in the scaled unit
  MaximumSearch search{SearchStop::kClosedForm, 0};
  if (sample.intervals.empty()) {
    rate = static_cast<double>(counts.exact_failures) / likelihood.exposure();
  } else {
    double widths = 0.0;
    for (const IntervalUnits& units : sample.intervals) {
      widths += static_cast<double>(units.count) *
                (units.end / likelihood.unit() - units.start / likelihood.unit());
    }
    const double start =
        static_cast<double>(counts.failures()) / (likelihood.exposure() + widths / 2.0);
    // The log-likelihood is concave in the rate (its score falls from
    // +infinity at rate 0 to -A): one maximum.
    const auto terms = [&](const Point<1>& x) {
      const double value =
          x[0] > 0.0 ? likelihood.Value(x[0]) : -std::numeric_limits<double>::infinity();
      return LocalTerms<1>{value, {likelihood.Score(x[0])}, {{{likelihood.Curvature(x[0])}}}};
    };
    const Maximum<1> maximum = Maximize<1>(terms, {start}, kEverywhere);
    if (maximum.search.stop != SearchStop::kConverged) {
      return Refusal{NoMaximumReason(maximum.search.stop, kExponentialNoMaximum)};
    }
    rate = maximum.point[0];
    search = maximum.search;
  }
  const double theta = likelihood.unit() / rate;
  if (!std::isfinite(theta)) return Refusal{kThetaTooLarge};
  const ExponentialParameters exponential{theta};
  return ExponentialFit{exponential, LogLikelihood(sample, exponential), search};
}

Result<ThetaBounds> ExponentialThetaBounds(const Sample& sample, const ExponentialFit& fit,
                                           double confidence) {
  if (Status checked = CheckConfidence(confidence); !checked) return checked.refusal();
  const RateLikelihood likelihood(sample);
  const bool exact = sample.intervals.empty();
  const Bounds scaled = exact ? ChiSquareBounds(likelihood, CountUnits(sample), confidence)
                              : LikelihoodRatioBounds(likelihood, fit, confidence);
  const double unit = likelihood.unit();
  return ThetaBounds{{scaled.lower * unit, scaled.upper * unit},
                     exact ? ThetaBoundsMethod::kChiSquare : ThetaBoundsMethod::kLikelihoodRatio,
                     scaled,
                     unit};
}

Bounds ExponentialBLifeBounds(const ThetaBounds& theta, double failed_fraction) {
  const double per_theta = -math::Log1p(-failed_fraction);
  return Bounds{theta.scaled.lower * per_theta * theta.unit,
                theta.scaled.upper * per_theta * theta.unit};
}

Bounds ExponentialReliabilityBounds(const ThetaBounds& theta, double t) {
  const double scaled_t = t / theta.unit;
  return Bounds{std::exp(-scaled_t / theta.scaled.lower), std::exp(-scaled_t / theta.scaled.upper)};
}

Bounds ExponentialBLifeBounds(const Bounds& theta, double failed_fraction) {
  return ExponentialBLifeBounds(ThetaBounds{theta, ThetaBoundsMethod::kChiSquare, theta, 1.0},
                                failed_fraction);
}

Bounds ExponentialReliabilityBounds(const Bounds& theta, double t) {
  return ExponentialReliabilityBounds(ThetaBounds{theta, ThetaBoundsMethod::kChiSquare, theta, 1.0},
                                      t);
}

}  // namespace fiab::analysis
