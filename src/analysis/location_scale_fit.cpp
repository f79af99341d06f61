#include "analysis/location_scale_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "analysis/input_checks.h"
#include "analysis/math_policy.h"
#include "analysis/profile_bounds.h"
#include "analysis/refusals.h"
#include "analysis/screening_sample.h"
#include "analysis/standardised_sums.h"
#include "analysis/unit_counts.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Sums of the log-likelihood over (a, s), z = s y - a, with its gradient
// and Hessian; a term of one standardised value takes its law's LogTerm.
struct Sums : StandardisedSums {
  using StandardisedSums::Add;
  void Add(double count, const LogTerm& term, double y) {
    Add(count, term.value, term.first, term.second, y);
  }
};

// The failures' axis values: their mean and spread centre the search.
struct Centring {
  double centre;
  double spread;
};

// x of t: t itself, or ln t (minus infinity at t = 0) on the log axis.
double AxisValue(TimeAxis axis, double t) {
  if (axis == TimeAxis::kTime) return t;
  return t > 0 ? std::log(t) : -kInfinity;
}

// Counted sums of values shifted by an origin, so the squares do not
// cancel.
struct Moments {
  double count = 0, sum = 0, sum_squares = 0;
  void Add(double d, double c) {
    count += c;
    sum += c * d;
    sum_squares += c * d * d;
  }
  void Merge(const Moments& part) {
    count += part.count;
    sum += part.sum;
    sum_squares += part.sum_squares;
  }
};

// The failures' mean and spread on the axis, `timed_x` the axis value of
// each timed entry, interval failures at their midpoints (or their ends
// where they open the axis); shifted by the first failure's value.
Centring CentreOf(const Sample& sample, TimeAxis axis, const std::vector<double>& timed_x) {
  std::optional<double> origin;
  for (std::size_t i = 0; i < timed_x.size() && !origin; ++i) {
    if (sample.timed[i].observation == Observation::kFailure) origin = timed_x[i];
  }
  const auto interval_x = [&](const IntervalUnits& units) {
    const bool open = units.open_start || (axis == TimeAxis::kLogTime && !(units.start > 0));
    return open ? AxisValue(axis, units.end)
                : 0.5 * (AxisValue(axis, units.start) + AxisValue(axis, units.end));
  };
  if (!origin) origin = interval_x(sample.intervals.front());
  Moments moments = ReduceBlocks(
      timed_x.size(), Moments{},
      [&](std::size_t begin, std::size_t end) {
        Moments part;
        for (std::size_t i = begin; i < end; ++i) {
          const TimedUnits& units = sample.timed[i];
          if (units.observation == Observation::kFailure) {
            part.Add(timed_x[i] - *origin, static_cast<double>(units.count));
          }
        }
        return part;
      },
      [](Moments& total, const Moments& part) { total.Merge(part); });
  for (const IntervalUnits& units : sample.intervals) {
    moments.Add(interval_x(units) - *origin, static_cast<double>(units.count));
  }
  const double mean = moments.sum / moments.count;
  const double variance = std::max(0.0, moments.sum_squares / moments.count - mean * mean);
  const double spread = variance > 0.0 ? std::sqrt(variance) : std::fabs(*origin) + 1.0;
  return {*origin + mean, spread};
}

// The sample's log-likelihood on standardised axis values y = (x - centre)
// / spread, centred on the failures, densities in units of y. The sample
// must hold a failure.
class Likelihood {
 public:
  Likelihood(const Sample& sample, const LocationScaleFamily& family)
      : Likelihood(sample, family, std::nullopt) {}
  // On the scale of another sample (the one a screening sample thins), so
  // that a point of the one is the same point of the other.
  Likelihood(const Sample& sample, const LocationScaleFamily& family, const Centring& centring)
      : Likelihood(sample, family, std::optional<Centring>(centring)) {}

  const Centring& centring() const { return centring_; }

  // y of t; minus infinity where the axis starts (t = 0 on the log axis,
  // or an open start).
  double Y(double t) const {
    return (AxisValue(family_.axis, t) - centring_.centre) / centring_.spread;
  }

  Sums Evaluate(double a, double s) const;

 private:
  Likelihood(const Sample& sample, const LocationScaleFamily& family,
             const std::optional<Centring>& centring)
      : sample_(sample), family_(family), timed_y_(sample.timed.size()) {
    // Every pass reads the axis values: each is taken once (a logarithm on
    // the log axis), then centred.
    ForEachBlock(sample.timed.size(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        timed_y_[i] = AxisValue(family.axis, sample.timed[i].time);
      }
    });
    centring_ = centring ? *centring : CentreOf(sample, family.axis, timed_y_);
    // The exact failures counted in the same pass (whole numbers: their
    // sum is exact in any order).
    exact_failures_ = ReduceBlocks(
        sample.timed.size(), 0.0,
        [&](std::size_t begin, std::size_t end) {
          double failures = 0;
          for (std::size_t i = begin; i < end; ++i) {
            timed_y_[i] = (timed_y_[i] - centring_.centre) / centring_.spread;
            const TimedUnits& units = sample.timed[i];
            if (units.observation == Observation::kFailure) {
              failures += static_cast<double>(units.count);
            }
          }
          return failures;
        },
        [](double& total, double part) { total += part; });
  }

  // ln (F(z_end) - F(z_start)), from the survivals so that it keeps its
  // digits in either tail; ln F(z_end) when the interval opens the axis.
  void AddInterval(Sums& sum, const IntervalUnits& units, double a, double s) const;

  const Sample& sample_;
  const LocationScaleFamily& family_;
  std::vector<double> timed_y_;  // Y of each timed entry's time
  Centring centring_{};
  double exact_failures_ = 0;
};

Sums Likelihood::Evaluate(double a, double s) const {
  const StandardLaw& law = family_.law;
  Sums sum = ReduceBlocks(
      sample_.timed.size(), Sums{},
      [&](std::size_t begin, std::size_t end) {
        Sums part;
        for (std::size_t i = begin; i < end; ++i) {
          const TimedUnits& units = sample_.timed[i];
          const double count = static_cast<double>(units.count);
          const double y = timed_y_[i];
          const double z = s * y - a;
          if (units.observation == Observation::kFailure) {
            part.Add(count, law.log_density(z), y);
          } else {
            part.Add(count, law.log_survival(z), y);
          }
        }
        return part;
      },
      [](Sums& total, const Sums& part) { total.Merge(part); });
  // The Jacobian ln s of each exact failure's density in y, added once:
  // a constant added unit by unit gathers rounding error in proportion
  // to the units, felt as noise in lnL and its slopes.
  sum.value += exact_failures_ * std::log(s);
  sum.d_s += exact_failures_ / s;
  sum.d_ss -= exact_failures_ / (s * s);
  for (const IntervalUnits& units : sample_.intervals) {
    AddInterval(sum, units, a, s);
  }
  for (const EntryUnits& units : sample_.entries) {
    // Conditional on surviving to the entry: minus ln R(entry).
    if (!(units.time > 0)) continue;
    const double y = Y(units.time);
    const LogTerm survival = law.log_survival(s * y - a);
    sum.Add(-static_cast<double>(units.count), survival, y);
  }
  return sum;
}

void Likelihood::AddInterval(Sums& sum, const IntervalUnits& units, double a, double s) const {
  const StandardLaw& law = family_.law;
  const double count = static_cast<double>(units.count);
  const double y_end = Y(units.end);
  const double z_end = s * y_end - a;
  const double y_start = units.open_start ? -kInfinity : Y(units.start);
  if (!std::isfinite(y_start)) {
    sum.Add(count, law.log_failed(z_end), y_end);
    return;
  }
  const double z_start = s * y_start - a;
  const double log_q_start = law.log_survival(z_start).value;
  const double log_p =
      log_q_start + std::log(-math::Expm1(law.log_survival(z_end).value - log_q_start));
  const LogTerm density_start = law.log_density(z_start);
  const LogTerm density_end = law.log_density(z_end);
  const double p_start = std::exp(density_start.value - log_p);
  const double p_end = std::exp(density_end.value - log_p);
  sum.AddInterval(count, log_p, p_start, p_end, density_start.first, density_end.first, y_start,
                  y_end);
}

LocalTerms<2> TermsAt(const Likelihood& likelihood, const Point<2>& point) {
  if (!(point[1] > 0.0)) return {kNaN, {}, {}};
  const Sums d = likelihood.Evaluate(point[0], point[1]);
  return {d.value, {d.d_a, d.d_s}, {{{d.d_aa, d.d_as}, {d.d_as, d.d_ss}}}};
}

using Hessian = std::array<Point<2>, 2>;

LocationScaleCovariance CovarianceAt(const Hessian& h, double a, double s, double spread) {
  // Observed information in (a, s), inverted, then carried to (mu, sigma)
  // = (centre + spread a / s, spread / s) by the Jacobian.
  const double i_aa = -h[0][0], i_as = -h[0][1], i_ss = -h[1][1];
  const double determinant = i_aa * i_ss - i_as * i_as;
  const double v_aa = i_ss / determinant, v_ss = i_aa / determinant, v_as = -i_as / determinant;
  const double mu_a = spread / s, mu_s = -spread * a / (s * s);
  const double sigma_s = -spread / (s * s);
  return {mu_a * mu_a * v_aa + 2.0 * mu_a * mu_s * v_as + mu_s * mu_s * v_ss,
          sigma_s * sigma_s * v_ss, sigma_s * (mu_a * v_as + mu_s * v_ss)};
}

// The checks every fit makes before the data are read as axis values.
Status CheckFittable(const Sample& sample) {
  if (Status checked = CheckSample(sample); !checked) return checked.refusal();
  if (CountUnits(sample).failures() == 0) return Refusal{kAllSuspended};
  if (sample.intervals.empty() && !HasTwoFailureTimes(sample)) {
    return Refusal{kFewerThanTwoFailureTimes};
  }
  return {};
}

constexpr SearchSettings kSearchSettings{.absolute_tolerance = 1e-11, .relative_tolerance = 1e-11};

// The maximum over (a, s), searched from (0, 1). A large sample is searched
// first on its screening sample, on the same scale, and then on all the
// data from that maximum (or from (0, 1) when that search ends elsewhere,
// so that a sample without a maximum ends as it would unscreened).
Maximum<2> SearchMaximum(const Likelihood& likelihood, const Sample& sample,
                         const LocationScaleFamily& family) {
  // Far beyond any real data's spread: the search is running away.
  constexpr double kLargestS = 1e9;
  const auto inside = [&](const Point<2>& point) {
    return point[1] <= kLargestS && std::fabs(point[0]) <= kLargestS * 1e3;
  };
  const auto search = [&](const Likelihood& on, const Point<2>& start, SearchSettings settings) {
    return Maximize<2>([&](const Point<2>& point) { return TermsAt(on, point); }, start, inside,
                       settings);
  };
  const std::optional<Sample> screening = ScreeningSample(sample);
  if (!screening) return search(likelihood, {0.0, 1.0}, kSearchSettings);
  const Maximum<2> screened =
      search(Likelihood(*screening, family, likelihood.centring()), {0.0, 1.0}, kSearchSettings);
  const Point<2> start =
      screened.search.stop == SearchStop::kConverged ? screened.point : Point<2>{0.0, 1.0};
  SearchSettings settings = kSearchSettings;
  settings.rounding_step = kScreenedRoundingStep;
  return search(likelihood, start, settings);
}

Result<LocationScaleFit> FitOn(const Likelihood& likelihood, const Sample& sample,
                               const LocationScaleFamily& family) {
  const Centring& centring = likelihood.centring();
  const Maximum<2> best = SearchMaximum(likelihood, sample, family);
  if (best.search.stop != SearchStop::kConverged) {
    return Refusal{NoMaximumReason(best.search.stop, family.no_maximum)};
  }
  const double a = best.point[0], s = best.point[1];
  // The search's own terms at its end: the Hessian in (a, s) there.
  const Hessian& at_best = best.terms.hessian;
  const double units = static_cast<double>(CountUnits(sample).units);
  if (!(-at_best[0][0] > 1e-9 * units) ||
      !(at_best[0][0] * at_best[1][1] - at_best[0][1] * at_best[0][1] > 0.0)) {
    return Refusal{family.no_maximum};
  }
  return LocationScaleFit{centring.centre + centring.spread * a / s, centring.spread / s,
                          CovarianceAt(at_best, a, s, centring.spread), best.search};
}

// The log-likelihood over working coordinates w = (m, l): m = (mu -
// centre) / spread and l = ln(sigma / spread), so a = m e^-l, s = e^-l:
// the scales on which the profiles are walked.
LocalTerms<2> WorkingTerms(const Likelihood& likelihood, const Point<2>& w) {
  const double s = std::exp(-w[1]);
  const double a = w[0] * s;
  const Sums d = likelihood.Evaluate(a, s);
  LocalTerms<2> terms;
  terms.value = d.value;
  terms.gradient = {d.d_a * s, -d.d_a * a - d.d_s * s};
  const double h_mm = s * s * d.d_aa;
  const double h_ml = s * (-a * d.d_aa - s * d.d_as) - d.d_a * s;
  const double h_ll = a * a * d.d_aa + 2 * a * s * d.d_as + s * s * d.d_ss + d.d_a * a + d.d_s * s;
  terms.hessian = {{{h_mm, h_ml}, {h_ml, h_ll}}};
  return terms;
}

Result<LocationScaleRatioBounds> RatioBoundsOn(const Likelihood& likelihood,
                                               const LocationScaleFit& fit, double confidence) {
  if (Status checked = CheckConfidence(confidence); !checked) return checked.refusal();
  const Centring& centring = likelihood.centring();
  const Point<2> estimate{(fit.mu - centring.centre) / centring.spread,
                          std::log(fit.sigma / centring.spread)};
  const LocalTerms<2> top = WorkingTerms(likelihood, estimate);
  const double target = top.value - math::ChiSquaredUpperQuantile(1, 1 - confidence) / 2;
  const double z = math::NormalUpperQuantile((1 - confidence) / 2);
  // Fisher half-widths in the working coordinates start each search.
  const Point<2> guesses{z * std::sqrt(fit.covariance.var_mu) / centring.spread,
                         z * std::sqrt(fit.covariance.var_sigma) / fit.sigma};
  const auto terms = [&](const Point<2>& w) { return WorkingTerms(likelihood, w); };
  const auto ends = ProfileBounds(terms, estimate, top, guesses, target);
  if (!ends) return Refusal{kProfileDoesNotFall};
  const auto mu = [&](double m) { return centring.centre + centring.spread * m; };
  const auto sigma = [&](double l) { return centring.spread * std::exp(l); };
  return LocationScaleRatioBounds{{mu((*ends)[0].lower), mu((*ends)[0].upper)},
                                  {sigma((*ends)[1].lower), sigma((*ends)[1].upper)}};
}

}  // namespace

Result<LocationScaleFit> FitLocationScale(const Sample& sample, const LocationScaleFamily& family) {
  if (Status checked = CheckFittable(sample); !checked) return checked.refusal();
  return FitOn(Likelihood(sample, family), sample, family);
}

Result<LocationScaleFitWithBounds> FitLocationScaleWithBounds(const Sample& sample,
                                                              const LocationScaleFamily& family,
                                                              double confidence) {
  if (Status checked = CheckFittable(sample); !checked) return checked.refusal();
  const Likelihood likelihood(sample, family);
  Result<LocationScaleFit> fit = FitOn(likelihood, sample, family);
  if (!fit) return fit.refusal();
  Result<LocationScaleRatioBounds> bounds = RatioBoundsOn(likelihood, *fit, confidence);
  return LocationScaleFitWithBounds{*std::move(fit), std::move(bounds)};
}

LocationScaleCovariance LocationScaleCovarianceAt(const Sample& sample,
                                                  const LocationScaleFamily& family, double mu,
                                                  double sigma) {
  const Likelihood likelihood(sample, family);
  const Centring& centring = likelihood.centring();
  // (a, s) of (mu, sigma): mu = centre + spread a / s, sigma = spread / s.
  const double s = centring.spread / sigma;
  const double a = (mu - centring.centre) * s / centring.spread;
  return CovarianceAt(TermsAt(likelihood, {a, s}).hessian, a, s, centring.spread);
}

ValueAndGradient StandardisedOf(const LocationScaleFit& fit, TimeAxis axis, double t) {
  const double x = axis == TimeAxis::kLogTime ? std::log(t) : t;
  const double u = (x - fit.mu) / fit.sigma;
  return {u, {-1.0 / fit.sigma, -u / fit.sigma}};
}

ValueAndGradient AxisQuantileOf(const LocationScaleFit& fit, const StandardLaw& law, double p) {
  const double z = law.quantile(p);
  return {fit.mu + z * fit.sigma, {1.0, z}};
}

Result<LocationScaleRatioBounds> LocationScaleLikelihoodRatio(const Sample& sample,
                                                              const LocationScaleFamily& family,
                                                              const LocationScaleFit& fit,
                                                              double confidence) {
  return RatioBoundsOn(Likelihood(sample, family), fit, confidence);
}

}  // namespace fiab::analysis
