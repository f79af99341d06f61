#include "analysis/gamma_likelihood.h"

#include <array>
#include <cmath>
#include <limits>

#include "analysis/math_policy.h"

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

// The censored terms at shapes k e^offset around k, the central one in the
// middle, and the central differences of their sums in kappa.
struct FivePoint {
  static constexpr double kStep = 1e-3;
  static constexpr std::array<double, 5> kOffsets{-2 * kStep, -kStep, 0, kStep, 2 * kStep};
  using Sums = std::array<CensoredTerm, kOffsets.size()>;
  static double First(const Sums& at, double CensoredTerm::*part) {
    return (at[0].*part - 8 * (at[1].*part) + 8 * (at[3].*part) - at[4].*part) / (12 * kStep);
  }
  static double Second(const Sums& at) {
    return (-at[0].value + 16 * at[1].value - 30 * at[2].value + 16 * at[3].value - at[4].value) /
           (12 * kStep * kStep);
  }
};

// A step where the second order's error (1e-11 relative) and the rounding
// of the sums over it stay below what a search or a bound can tell apart.
struct ThreePoint {
  static constexpr double kStep = 1e-5;
  static constexpr std::array<double, 3> kOffsets{-kStep, 0, kStep};
  using Sums = std::array<CensoredTerm, kOffsets.size()>;
  static double First(const Sums& at, double CensoredTerm::*part) {
    return (at[2].*part - at[0].*part) / (2 * kStep);
  }
  static double Second(const Sums& at) {
    return (at[0].value - 2 * at[1].value + at[2].value) / (kStep * kStep);
  }
};

// The shapes of a difference scheme, each with ln Gamma(k) - ln Gamma(its
// k): what carries the density at k to the density at that shape.
template <typename Differences>
struct Shapes {
  static constexpr std::size_t kCount = Differences::kOffsets.size();
  static constexpr std::size_t kCentre = kCount / 2;
  explicit Shapes(double kappa) {
    const double centre = std::lgamma(std::exp(kappa));
    for (std::size_t i = 0; i < kCount; ++i) {
      k[i] = std::exp(kappa + Differences::kOffsets[i]);
      log_gamma_drop[i] = centre - std::lgamma(k[i]);
    }
  }
  std::array<double, kCount> k, log_gamma_drop;
};

// One end x of a censored term: x p(x) at every shape, from Boost.Math's
// density at the central shape alone, as p(k', x) = p(k, x) x^(k' - k)
// Gamma(k) / Gamma(k'); 0 at x = 0 and at infinity.
template <typename Differences>
std::array<double, Shapes<Differences>::kCount> DensityTermsAt(const Shapes<Differences>& shapes,
                                                               double x) {
  constexpr std::size_t centre = Shapes<Differences>::kCentre;
  std::array<double, Shapes<Differences>::kCount> xp{};
  if (!(x > 0 && x < kInfinity)) return xp;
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
template <typename Differences>
void AddCensored(typename Differences::Sums& sums, const Shapes<Differences>& shapes, double count,
                 double x_a, double x_b) {
  const auto xp_a = DensityTermsAt(shapes, x_a);
  const auto xp_b = DensityTermsAt(shapes, x_b);
  for (std::size_t i = 0; i < sums.size(); ++i) {
    AddTo(sums[i], count, Censored(shapes.k[i], x_a, x_b, xp_a[i], xp_b[i]));
  }
}

// Every censored unit's terms at every shape, in one pass.
template <typename Differences>
typename Differences::Sums SumCensored(const Sample& sample, const Shapes<Differences>& shapes,
                                       double theta, std::size_t block_items) {
  using Sums = typename Differences::Sums;
  const auto merge = [](Sums& total, const Sums& part) {
    for (std::size_t i = 0; i < total.size(); ++i) AddTo(total[i], 1.0, part[i]);
  };
  Sums sums = ReduceBlocks(
      sample.timed.size(), Sums{},
      [&](std::size_t begin, std::size_t end) {
        Sums part{};
        for (std::size_t i = begin; i < end; ++i) {
          const TimedUnits& units = sample.timed[i];
          if (units.observation == Observation::kFailure) continue;
          AddCensored<Differences>(part, shapes, static_cast<double>(units.count),
                                   units.time / theta, kInfinity);
        }
        return part;
      },
      merge, block_items);
  for (const IntervalUnits& units : sample.intervals) {
    AddCensored<Differences>(sums, shapes, static_cast<double>(units.count),
                             units.open_start ? 0.0 : units.start / theta, units.end / theta);
  }
  for (const EntryUnits& units : sample.entries) {
    AddCensored<Differences>(sums, shapes, -static_cast<double>(units.count), units.time / theta,
                             kInfinity);
  }
  return sums;
}

}  // namespace

GammaLikelihood::GammaLikelihood(const Sample& sample, ShapeDifferences differences,
                                 std::size_t block_items)
    : sample_(sample), differences_(differences), block_items_(block_items) {
  for (const TimedUnits& units : sample.timed) {
    if (units.observation != Observation::kFailure) continue;
    const double c = static_cast<double>(units.count);
    failures_ += c;
    log_sum_ += c * std::log(units.time);
    time_sum_ += c * units.time;
  }
}

LocalTerms<2> GammaLikelihood::operator()(const Point<2>& point) const {
  return differences_ == ShapeDifferences::kFivePoint ? Terms<FivePoint>(point)
                                                      : Terms<ThreePoint>(point);
}

template <typename Differences>
LocalTerms<2> GammaLikelihood::Terms(const Point<2>& point) const {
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
  const auto at =
      SumCensored<Differences>(sample_, Shapes<Differences>(point[0]), theta, block_items_);
  const CensoredTerm& centre = at[Shapes<Differences>::kCentre];
  terms.value += centre.value;
  terms.gradient[0] += Differences::First(at, &CensoredTerm::value);
  terms.gradient[1] += centre.d_tau;
  terms.hessian[0][0] += Differences::Second(at);
  terms.hessian[0][1] += Differences::First(at, &CensoredTerm::d_tau);
  terms.hessian[1][0] = terms.hessian[0][1];
  terms.hessian[1][1] += centre.d_tau_tau;
  return terms;
}

}  // namespace fiab::analysis
