#include <algorithm>
#include <array>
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

void AddTo(CensoredTerm& sum, double count, const CensoredTerm& term) {
  sum.value += count * term.value;
  sum.d_tau += count * term.d_tau;
  sum.d_tau_tau += count * term.d_tau_tau;
}

// The censored terms at five shapes k e^offset around k, for the central
// differences in kappa = ln k (fourth order).
constexpr double kStep = 1e-3;
constexpr std::array<double, 5> kOffsets{-2 * kStep, -kStep, 0, kStep, 2 * kStep};
using Stencil = std::array<CensoredTerm, 5>;

// The five shapes, each with ln Gamma(k) - ln Gamma(its k): what carries
// the density at k to the density at that shape.
struct Shapes {
  explicit Shapes(double kappa) {
    const double centre = std::lgamma(std::exp(kappa));
    for (std::size_t i = 0; i < kOffsets.size(); ++i) {
      k[i] = std::exp(kappa + kOffsets[i]);
      log_gamma_drop[i] = centre - std::lgamma(k[i]);
    }
  }
  std::array<double, 5> k, log_gamma_drop;
};

// One end x of a censored term: x p(x) at every shape, from Boost.Math's
// density at the central shape alone, as p(k', x) = p(k, x) x^(k' - k)
// Gamma(k) / Gamma(k'); 0 at x = 0 and at infinity.
std::array<double, 5> DensityTermsAt(const Shapes& shapes, double x) {
  std::array<double, 5> xp{};
  if (!(x > 0 && x < kInfinity)) return xp;
  const std::size_t centre = kOffsets.size() / 2;
  const double k = shapes.k[centre];
  const double at_centre = x * math::GammaPDerivative(k, x);
  const double log_x = std::log(x);
  for (std::size_t i = 0; i < xp.size(); ++i) {
    xp[i] = i == centre
                ? at_centre
                : at_centre * std::exp((shapes.k[i] - k) * log_x + shapes.log_gamma_drop[i]);
  }
  return xp;
}

// The term at shape k from the density terms x p at both ends; x p (k - x)
// is the tau-derivative of x p.
CensoredTerm Censored(double k, double x_a, double x_b, double xp_a, double xp_b) {
  // The difference from the side where it does not cancel.
  const bool upper = x_a > 0 && (x_b == kInfinity || math::GammaP(k, x_a) > 0.5);
  const double d = upper ? math::GammaQ(k, x_a) - (x_b == kInfinity ? 0.0 : math::GammaQ(k, x_b))
                         : math::GammaP(k, x_b) - (x_a > 0 ? math::GammaP(k, x_a) : 0.0);
  const auto slope = [&](double xp, double x) { return xp == 0 ? 0.0 : xp * (k - x); };
  const double d_tau = -xp_b + xp_a;
  const double d_tau_tau = slope(xp_b, x_b) - slope(xp_a, x_a);
  const double first = d_tau / d;
  return {std::log(d), first, d_tau_tau / d - first * first};
}

// `count` units censored in (x_a, x_b), added to the sums of every shape.
void AddCensored(Stencil& sums, const Shapes& shapes, double count, double x_a, double x_b) {
  const std::array<double, 5> xp_a = DensityTermsAt(shapes, x_a);
  const std::array<double, 5> xp_b = DensityTermsAt(shapes, x_b);
  for (std::size_t i = 0; i < sums.size(); ++i) {
    AddTo(sums[i], count, Censored(shapes.k[i], x_a, x_b, xp_a[i], xp_b[i]));
  }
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
    const Stencil at = SumCensored(Shapes(point[0]), theta);
    const double h = kStep;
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
  // Every censored unit's terms at the five shapes, in one pass.
  Stencil SumCensored(const Shapes& shapes, double theta) const {
    const auto merge = [](Stencil& total, const Stencil& part) {
      for (std::size_t i = 0; i < total.size(); ++i) AddTo(total[i], 1.0, part[i]);
    };
    Stencil sums = ReduceBlocks(
        sample_.timed.size(), Stencil{},
        [&](std::size_t begin, std::size_t end) {
          Stencil part{};
          for (std::size_t i = begin; i < end; ++i) {
            const TimedUnits& units = sample_.timed[i];
            if (units.observation == Observation::kFailure) continue;
            AddCensored(part, shapes, static_cast<double>(units.count), units.time / theta,
                        kInfinity);
          }
          return part;
        },
        merge);
    for (const IntervalUnits& units : sample_.intervals) {
      AddCensored(sums, shapes, static_cast<double>(units.count),
                  units.open_start ? 0.0 : units.start / theta, units.end / theta);
    }
    for (const EntryUnits& units : sample_.entries) {
      AddCensored(sums, shapes, -static_cast<double>(units.count), units.time / theta, kInfinity);
    }
    return sums;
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
      ProfileBounds(likelihood, best.point, best.terms,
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
