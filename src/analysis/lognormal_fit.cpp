#include "analysis/lognormal_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/input_checks.h"
#include "analysis/log_likelihood.h"
#include "analysis/math_policy.h"
#include "analysis/maximize.h"
#include "analysis/normal_tails.h"
#include "analysis/refusals.h"
#include "analysis/standardised_sums.h"
#include "analysis/unit_counts.h"

namespace fiab::analysis {
namespace {

// The log-likelihood over (a, s) = (mu / sigma, 1 / sigma) with its
// gradient and Hessian; z = s y - a for a log time y (relative to `centre`).
using Derivatives = StandardisedSums;

class LognormalLikelihood {
 public:
  LognormalLikelihood(const Sample& sample, double centre) : sample_(sample), centre_(centre) {}

  Derivatives Evaluate(double a, double s) const {
    Derivatives sum;
    for (const TimedUnits& units : sample_.timed) {
      const double count = static_cast<double>(units.count);
      const double y = std::log(units.time) - centre_;
      const double z = s * y - a;
      if (units.observation == Observation::kFailure) {
        // ln s - ln sqrt(2 pi) - z^2 / 2 (the Jacobian -ln t is left out here
        // and added back once the estimate is made).
        sum.Add(count, LogNormalPdf(z) + std::log(s), z * -1.0, -1.0, y);
        sum.d_s += count / s;
        sum.d_ss -= count / (s * s);
      } else {
        AddSurvival(sum, count, y, z);
      }
    }
    for (const IntervalUnits& units : sample_.intervals) {
      AddInterval(sum, static_cast<double>(units.count), units.start, units.end, a, s);
    }
    // Conditional on survival to entry: each delayed unit takes ln Q there
    // away.
    for (const EntryUnits& units : sample_.entries) {
      const double y = std::log(units.time) - centre_;
      AddSurvival(sum, -static_cast<double>(units.count), y, s * y - a);
    }
    return sum;
  }

 private:
  // ln Q(z), the survival of `count` units at the log time y.
  static void AddSurvival(Derivatives& sum, double count, double y, double z) {
    const double log_q = LogNormalSf(z);
    const double hazard = std::exp(LogNormalPdf(z) - log_q);
    sum.Add(count, log_q, -hazard, -hazard * (hazard - z), y);
  }

  // ln (Phi(z_end) - Phi(z_start)) as a function of both ends.
  void AddInterval(Derivatives& sum, double count, double start, double end, double a,
                   double s) const {
    const double y_end = std::log(end) - centre_;
    const double z_end = s * y_end - a;
    const bool open_start = !(start > 0.0);
    const double y_start = open_start ? 0.0 : std::log(start) - centre_;
    const double z_start = s * y_start - a;
    const double log_q_start = open_start ? 0.0 : LogNormalSf(z_start);
    const double log_p = log_q_start + std::log(-math::Expm1(LogNormalSf(z_end) - log_q_start));
    const double p_end = std::exp(LogNormalPdf(z_end) - log_p);
    const double p_start = open_start ? 0.0 : std::exp(LogNormalPdf(z_start) - log_p);
    sum.AddInterval(count, log_p, p_start, p_end, -z_start, -z_end, y_start, y_end);
  }

  const Sample& sample_;
  double centre_;
};

// Terms of the log-likelihood in (a, s) for the maximiser; s <= 0 lies
// outside the model.
LocalTerms<2> TermsAt(const LognormalLikelihood& likelihood, const Point<2>& point) {
  if (!(point[1] > 0.0)) return {std::numeric_limits<double>::quiet_NaN(), {}, {}};
  const Derivatives d = likelihood.Evaluate(point[0], point[1]);
  return {d.value, {d.d_a, d.d_s}, {{{d.d_aa, d.d_as}, {d.d_as, d.d_ss}}}};
}

// A start from the failures' log times (interval failures at the log of
// their geometric midpoint, or of their end when they start at 0).
struct StartingPoint {
  double centre;
  double spread;
};

StartingPoint StartFrom(const Sample& sample) {
  double count = 0.0, sum = 0.0, sum_squares = 0.0;
  auto add = [&](double y, double c) {
    count += c;
    sum += c * y;
    sum_squares += c * y * y;
  };
  for (const TimedUnits& units : sample.timed) add(std::log(units.time), units.count);
  for (const IntervalUnits& units : sample.intervals) {
    const double y = units.start > 0.0 ? 0.5 * (std::log(units.start) + std::log(units.end))
                                       : std::log(units.end);
    add(y, units.count);
  }
  const double mean = sum / count;
  const double variance = std::max(0.0, sum_squares / count - mean * mean);
  return {mean, variance > 0.0 ? std::sqrt(variance) : 1.0};
}

LognormalCovariance CovarianceAt(const Derivatives& d, double a, double s) {
  // Observed information in (a, s), inverted, then carried to (mu, sigma) =
  // (a / s, 1 / s) by the Jacobian; at the maximum this is the inverse of
  // the observed information in (mu, sigma) itself.
  const double i_aa = -d.d_aa, i_as = -d.d_as, i_ss = -d.d_ss;
  const double determinant = i_aa * i_ss - i_as * i_as;
  const double v_aa = i_ss / determinant, v_ss = i_aa / determinant, v_as = -i_as / determinant;
  const double mu_a = 1.0 / s, mu_s = -a / (s * s);
  const double sigma_s = -1.0 / (s * s);
  return LognormalCovariance{
      mu_a * mu_a * v_aa + 2.0 * mu_a * mu_s * v_as + mu_s * mu_s * v_ss,
      sigma_s * sigma_s * v_ss,
      sigma_s * (mu_a * v_as + mu_s * v_ss),
  };
}

bool IsComplete(const Sample& sample) {
  return sample.intervals.empty() &&
         std::all_of(sample.timed.begin(), sample.timed.end(), [](const TimedUnits& units) {
           return units.observation == Observation::kFailure;
         });
}

}  // namespace

Result<LognormalFit> FitLognormal(const Sample& sample) {
  if (Status checked = CheckSample(sample); !checked) return checked.refusal();
  const UnitCounts counts = CountUnits(sample);
  if (counts.failures() == 0) {
    return Refusal{kAllSuspended};
  }
  if (sample.intervals.empty() && !HasTwoFailureTimes(sample)) {
    return Refusal{kFewerThanTwoFailureTimes};
  }
  const StartingPoint start = StartFrom(sample);
  const LognormalLikelihood likelihood(sample, start.centre);
  double a = 0.0;
  double s = 1.0 / start.spread;
  MaximumSearch search;
  if (IsComplete(sample)) {
    // The closed form: mean and standard deviation (over n) of ln t.
    double n = 0.0, sum = 0.0;
    for (const TimedUnits& units : sample.timed) {
      n += units.count;
      sum += units.count * (std::log(units.time) - start.centre);
    }
    const double mean = sum / n;
    double squares = 0.0;
    for (const TimedUnits& units : sample.timed) {
      const double deviation = std::log(units.time) - start.centre - mean;
      squares += units.count * deviation * deviation;
    }
    s = 1.0 / std::sqrt(squares / n);
    a = mean * s;
  } else {
    // Far beyond any real data's spread: the search is running away.
    const double largest_s = 1e9 / start.spread;
    const auto inside = [&](const Point<2>& point) {
      return point[1] <= largest_s && std::fabs(point[0]) <= largest_s * 1e3;
    };
    const Maximum<2> best =
        Maximize<2>([&](const Point<2>& point) { return TermsAt(likelihood, point); }, {0.0, s},
                    inside, {.absolute_tolerance = 1e-13, .relative_tolerance = 1e-13});
    if (best.search.stop != SearchStop::kConverged) {
      return Refusal{NoMaximumReason(best.search.stop, kLognormalNoMaximum)};
    }
    a = best.point[0];
    s = best.point[1];
    search = best.search;
  }
  const Derivatives at_best = likelihood.Evaluate(a, s);
  // A maximum has a curved top; a search that drifted off to where the
  // likelihood only approaches its supremum ends on a flat one.
  const double units = static_cast<double>(counts.units);
  if (!(-at_best.d_aa > 1e-9 * units) ||
      !(at_best.d_aa * at_best.d_ss - at_best.d_as * at_best.d_as > 0.0)) {
    return Refusal{kLognormalNoMaximum};
  }
  const LognormalParameters lognormal{start.centre + a / s, 1.0 / s};
  return LognormalFit{lognormal, LogLikelihood(sample, lognormal), CovarianceAt(at_best, a, s),
                      search};
}

Bounds LognormalMuBounds(const LognormalFit& fit, double confidence) {
  return NormalBounds(fit.lognormal.mu, fit.covariance.var_mu, confidence);
}

Bounds LognormalSigmaBounds(const LognormalFit& fit, double confidence) {
  // Var(ln sigma) = Var(sigma) / sigma^2.
  const double sigma = fit.lognormal.sigma;
  return NormalBoundsOnLogScale(std::log(sigma), fit.covariance.var_sigma / (sigma * sigma),
                                confidence);
}

Bounds LognormalBLifeBounds(const LognormalFit& fit, double failed_fraction, double confidence) {
  const double z_p = math::NormalQuantile(failed_fraction);
  const LognormalCovariance& v = fit.covariance;
  const double log_t = fit.lognormal.mu + z_p * fit.lognormal.sigma;
  const double variance = v.var_mu + z_p * z_p * v.var_sigma + 2.0 * z_p * v.cov_mu_sigma;
  return NormalBoundsOnLogScale(log_t, variance, confidence);
}

Bounds LognormalReliabilityBounds(const LognormalFit& fit, double t, double confidence) {
  const double sigma = fit.lognormal.sigma;
  const double u = (std::log(t) - fit.lognormal.mu) / sigma;
  const LognormalCovariance& v = fit.covariance;
  // du/dmu = -1/sigma, du/dsigma = -u/sigma.
  const double variance =
      (v.var_mu + u * u * v.var_sigma + 2.0 * u * v.cov_mu_sigma) / (sigma * sigma);
  const Bounds u_bounds = NormalBounds(u, variance, confidence);
  return Bounds{std::exp(LogNormalSf(u_bounds.upper)), std::exp(LogNormalSf(u_bounds.lower))};
}

}  // namespace fiab::analysis
