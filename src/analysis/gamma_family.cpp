#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/input_checks.h"
#include "analysis/life_families.h"
#include "analysis/log_likelihood.h"
#include "analysis/math_policy.h"
#include "analysis/profile_bounds.h"
#include "analysis/refusals.h"
#include "analysis/unit_counts.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A censored term ln (P(k, x_b) - P(k, x_a)), x = t / theta, 0 <= x_a <
// x_b <= infinity, with its first and second derivatives in tau = ln theta
// (d x / d tau = -x, and d/dx of the density p is p ((k - 1) / x - 1)).
struct CensoredTerm {
  double value, d_tau, d_tau_tau;
};

CensoredTerm Censored(double k, double x_a, double x_b) {
  // The difference from the side where it does not cancel.
  const bool upper = x_a > 0 && (x_b == kInfinity || math::GammaP(k, x_a) > 0.5);
  const double d = upper ? math::GammaQ(k, x_a) - (x_b == kInfinity ? 0.0 : math::GammaQ(k, x_b))
                         : math::GammaP(k, x_b) - (x_a > 0 ? math::GammaP(k, x_a) : 0.0);
  // x p(x) and its tau-derivative x p (k - x) at each finite end.
  const auto xp = [&](double x) {
    return x > 0 && x < kInfinity ? x * math::GammaPDerivative(k, x) : 0.0;
  };
  const auto xpk = [&](double x) {
    return x > 0 && x < kInfinity ? x * math::GammaPDerivative(k, x) * (k - x) : 0.0;
  };
  const double d_tau = -xp(x_b) + xp(x_a);
  const double d_tau_tau = xpk(x_b) - xpk(x_a);
  const double first = d_tau / d;
  return {std::log(d), first, d_tau_tau / d - first * first};
}

// The gamma log-likelihood over (kappa, tau) = (ln k, ln theta): exact
// failures through their sums, censored units term by term; the
// derivatives in k of the incomplete gamma function are taken by central
// differences of Boost.Math's values (fourth order), every other
// derivative in closed form.
class GammaLikelihood {
 public:
  explicit GammaLikelihood(const Sample& sample) : sample_(sample) {
    for (const TimedUnits& units : sample.timed) {
      if (units.observation != Observation::kFailure) continue;
      const double c = static_cast<double>(units.count);
      failures_ += c;
      log_sum_ += c * std::log(units.time);
      time_sum_ += c * units.time;
    }
  }

  LocalTerms<2> operator()(const Point<2>& point) const {
    const double k = std::exp(point[0]), tau = point[1], theta = std::exp(tau);
    if (!std::isfinite(k) || !(k > 0) || !std::isfinite(theta) || !(theta > 0)) {
      return {kNaN, {}, {}};
    }
    LocalTerms<2> terms;
    // Exact failures: (k - 1) L - T / theta - F ln Gamma(k) - F k tau.
    const double inner = log_sum_ - failures_ * math::Digamma(k) - failures_ * tau;
    terms.value =
        (k - 1) * log_sum_ - time_sum_ / theta - failures_ * std::lgamma(k) - failures_ * k * tau;
    terms.gradient = {k * inner, time_sum_ / theta - failures_ * k};
    terms.hessian = {{{k * inner - k * k * failures_ * math::Trigamma(k), -failures_ * k},
                      {-failures_ * k, -time_sum_ / theta}}};
    // Censored terms at five values of k around this one.
    const double h = 1e-3;
    const double offsets[5] = {-2 * h, -h, 0, h, 2 * h};
    CensoredTerm at[5];
    for (int i = 0; i < 5; ++i) at[i] = SumCensored(std::exp(point[0] + offsets[i]), theta);
    const auto first = [&](double CensoredTerm::*part) {
      return (at[0].*part - 8 * (at[1].*part) + 8 * (at[3].*part) - at[4].*part) / (12 * h);
    };
    const double second_kappa =
        (-at[0].value + 16 * at[1].value - 30 * at[2].value + 16 * at[3].value - at[4].value) /
        (12 * h * h);
    terms.value += at[2].value;
    terms.gradient[0] += first(&CensoredTerm::value);
    terms.gradient[1] += at[2].d_tau;
    terms.hessian[0][0] += second_kappa;
    terms.hessian[0][1] += first(&CensoredTerm::d_tau);
    terms.hessian[1][0] = terms.hessian[0][1];
    terms.hessian[1][1] += at[2].d_tau_tau;
    return terms;
  }

  double failures() const { return failures_; }

 private:
  CensoredTerm SumCensored(double k, double theta) const {
    const auto add = [](CensoredTerm& sum, double count, const CensoredTerm& term) {
      sum.value += count * term.value;
      sum.d_tau += count * term.d_tau;
      sum.d_tau_tau += count * term.d_tau_tau;
    };
    CensoredTerm sum = ReduceBlocks(
        sample_.timed.size(), CensoredTerm{0, 0, 0},
        [&](std::size_t begin, std::size_t end) {
          CensoredTerm part{0, 0, 0};
          for (std::size_t i = begin; i < end; ++i) {
            const TimedUnits& units = sample_.timed[i];
            if (units.observation == Observation::kFailure) continue;
            add(part, static_cast<double>(units.count), Censored(k, units.time / theta, kInfinity));
          }
          return part;
        },
        [&](CensoredTerm& total, const CensoredTerm& part) { add(total, 1.0, part); });
    for (const IntervalUnits& units : sample_.intervals) {
      add(sum, static_cast<double>(units.count),
          Censored(k, units.open_start ? 0.0 : units.start / theta, units.end / theta));
    }
    for (const EntryUnits& units : sample_.entries) {
      add(sum, -static_cast<double>(units.count), Censored(k, units.time / theta, kInfinity));
    }
    return sum;
  }

  const Sample& sample_;
  double failures_ = 0, log_sum_ = 0, time_sum_ = 0;
};

// The method of moments of the failures (intervals at their midpoints).
Point<2> MomentStart(const Sample& sample) {
  double n = 0, sum = 0, squares = 0;
  const auto add = [&](double t, double c) {
    n += c;
    sum += c * t;
    squares += c * t * t;
  };
  for (const TimedUnits& units : sample.timed) {
    if (units.observation == Observation::kFailure) add(units.time, units.count);
  }
  for (const IntervalUnits& units : sample.intervals) {
    add(0.5 * (units.start + units.end), units.count);
  }
  const double mean = sum / n;
  const double variance = std::max(squares / n - mean * mean, 1e-6 * mean * mean);
  return {std::log(mean * mean / variance), std::log(variance / mean)};
}

// d/dk of ln Q(k, x), by the same central differences.
double LogSurvivalSlopeInK(double k, double x) {
  const double h = 1e-5 * k;
  return (math::LogGammaQ(k + h, x) - math::LogGammaQ(k - h, x)) / (2 * h);
}

Result<FamilyFit> FitGamma(const Sample& sample, double confidence) {
  if (Status checked = CheckSample(sample); !checked) return checked.refusal();
  if (CountUnits(sample).failures() == 0) return Refusal{kAllSuspended};
  if (sample.intervals.empty() && !HasTwoFailureTimes(sample)) return Refusal{kGammaOneTime};
  const GammaLikelihood likelihood(sample);
  const auto inside = [](const Point<2>& p) {
    return std::fabs(p[0]) < 40 && std::fabs(p[1]) < 700;
  };
  const Maximum<2> best = Maximize<2>(likelihood, MomentStart(sample), inside,
                                      {.absolute_tolerance = 1e-10, .relative_tolerance = 1e-10});
  if (best.search.stop != SearchStop::kConverged) {
    return Refusal{NoMaximumReason(best.search.stop, kGammaNoMaximum)};
  }
  const double k = std::exp(best.point[0]), theta = std::exp(best.point[1]);
  FamilyFit out;
  out.model.fitted = GammaParameters{k, theta};
  out.model.parameters = {k, theta};
  // The information in (ln k, ln theta), inverted, scaled to (k, theta).
  const auto& h = best.terms.hessian;
  const std::vector<double> log_covariance =
      InverseOfPositiveDefinite({-h[0][0], -h[0][1], -h[1][0], -h[1][1]}, 2);
  if (log_covariance.empty()) return Refusal{kGammaNoMaximum};
  out.model.covariance = {log_covariance[0] * k * k, log_covariance[1] * k * theta,
                          log_covariance[2] * k * theta, log_covariance[3] * theta * theta};
  out.model.loglik = LogLikelihood(sample, out.model.fitted);
  out.model.search = best.search;
  const double z = math::NormalUpperQuantile((1 - confidence) / 2);
  const double target = best.terms.value - math::ChiSquaredUpperQuantile(1, 1 - confidence) / 2;
  const auto ends =
      ProfileBounds(likelihood, best.point,
                    {z * std::sqrt(log_covariance[0]), z * std::sqrt(log_covariance[3])}, target);
  if (!ends) {
    out.likelihood_ratio_missing = kProfileDoesNotFall;
  } else {
    out.likelihood_ratio =
        std::vector<Bounds>{{std::exp((*ends)[0].lower), std::exp((*ends)[0].upper)},
                            {std::exp((*ends)[1].lower), std::exp((*ends)[1].upper)}};
  }
  return out;
}

// ln t_p = ln theta + ln x_p(k), P(k, x_p) = p.
ValueAndGradient GammaLogQuantile(const ModelFit& fit, double p) {
  const double k = fit.parameters[0], theta = fit.parameters[1];
  const double h = 1e-5 * k;
  const double slope =
      (std::log(math::GammaPInverse(k + h, p)) - std::log(math::GammaPInverse(k - h, p))) / (2 * h);
  return {std::log(theta * math::GammaPInverse(k, p)), {slope, 1.0 / theta}};
}

// v = ln(-ln R(t)): R = exp(-exp(v)) stays in [0, 1] at any bound of v.
ValueAndGradient GammaLogHazard(const ModelFit& fit, double t) {
  const double k = fit.parameters[0], theta = fit.parameters[1];
  const double x = t / theta;
  const double log_q = math::LogGammaQ(k, x);
  // d ln Q / d theta = x p(x) / (Q theta).
  const double d_theta = x * math::GammaPDerivative(k, x) / (math::GammaQ(k, x) * theta);
  return {std::log(-log_q), {LogSurvivalSlopeInK(k, x) / log_q, d_theta / log_q}};
}

constexpr ParameterInfo kParameters[] = {{"k", ParameterScale::kLog},
                                         {"theta", ParameterScale::kLog}};

}  // namespace

const FamilyRow kGammaRow{Distribution::kGamma,
                          kParameters,
                          FitGamma,
                          nullptr,
                          GammaLogQuantile,
                          GammaLogHazard,
                          [](double v) { return std::exp(-std::exp(v)); }};

}  // namespace fiab::analysis
