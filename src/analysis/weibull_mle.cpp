#include "analysis/weibull_mle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "analysis/damped_newton.h"
#include "base/parallel_blocks.h"
#include "analysis/safeguarded_newton.h"
#include "analysis/weibull_likelihood.h"

namespace fiab::analysis {

namespace {

// Where a block of exactly timed units has its failures.
struct FailurePlaces {
  double largest_time = 0;
  double earliest_failure = std::numeric_limits<double>::infinity();
  std::optional<double> first_failure;
  bool two_failure_times = false;
};

FailurePlaces PlacesOf(const TimedList& timed) {
  return ReduceBlocks(
      timed.size(), FailurePlaces{},
      [&](std::size_t begin, std::size_t end) {
        FailurePlaces places;
        for (std::size_t i = begin; i < end; ++i) {
          const TimedUnits& units = timed[i];
          places.largest_time = std::max(places.largest_time, units.time);
          if (units.observation != Observation::kFailure) continue;
          places.earliest_failure = std::min(places.earliest_failure, units.time);
          if (!places.first_failure) places.first_failure = units.time;
          places.two_failure_times =
              places.two_failure_times || units.time != *places.first_failure;
        }
        return places;
      },
      [](FailurePlaces& total, const FailurePlaces& part) {
        total.largest_time = std::max(total.largest_time, part.largest_time);
        total.earliest_failure = std::min(total.earliest_failure, part.earliest_failure);
        total.two_failure_times = total.two_failure_times || part.two_failure_times ||
                                  (total.first_failure && part.first_failure &&
                                   *total.first_failure != *part.first_failure);
        if (!total.first_failure) total.first_failure = part.first_failure;
      });
}

// Why the data cannot be fitted, before any iteration; nothing if they can.
std::optional<Refusal> CheckEstimable(const Sample& sample) {
  const FailurePlaces places = PlacesOf(sample.timed);
  // Every interval holds at least one failure.
  if (!places.first_failure && sample.intervals.empty()) {
    return Refusal{"Toate unitatile sunt suspendate: nu exista nicio defectare."};
  }
  if (sample.intervals.empty() && places.earliest_failure == places.largest_time) {
    return Refusal{"Toate defectarile sunt la cel mai mare timp: verosimilitatea nu are maxim."};
  }
  // Two failures differ when their times, or their intervals, differ.
  bool two_places = places.two_failure_times;
  std::optional<std::pair<double, double>> first_place;
  if (places.first_failure) first_place = std::pair{*places.first_failure, *places.first_failure};
  for (const IntervalUnits& units : sample.intervals) {
    if (!first_place) {
      first_place = std::pair{units.start, units.end};
    } else if (*first_place != std::pair{units.start, units.end}) {
      two_places = true;
    }
  }
  if (!two_places) {
    return Refusal{
        "Mai putin de doua momente distincte de defectare: parametrii nu pot fi estimati."};
  }
  return std::nullopt;
}

// Menon's estimate pi / (sqrt 6 * standard deviation of ln t) over the
// exact failures: a start within tens of percent of the maximum.
double ShapeFromLogSpread(const WeibullLikelihood& likelihood) {
  const double r = likelihood.exact_failures();
  const double mean = likelihood.failure_log_sum() / r;
  const double variance = likelihood.failure_log_square_sum() / r - mean * mean;
  return variance > 0 ? std::numbers::pi / std::sqrt(6 * variance) : 1;
}

constexpr double kRelativeTolerance = 1e-12;

// Exact times only. With eta eliminated (eta^beta = sum of count t^beta over
// all units / failures), beta solves the profile equation
//   g(beta) = 1/beta + mean over failures of x - s1/s0 = 0,
// whose slope -1/beta^2 - (s2/s0 - (s1/s0)^2) is negative: g falls from
// +infinity to (mean failure x) - (largest x) < 0, one root.
struct ProfileSolution {
  WeibullParameters weibull;
  WeibullLikelihood::TimedSums sums;  // at the solution's beta
};

std::optional<ProfileSolution> SolveProfileEquation(const WeibullLikelihood& likelihood) {
  const double r = likelihood.exact_failures();
  const double mean_failure_log = likelihood.failure_log_sum() / r;
  WeibullLikelihood::TimedSums sums;
  struct ValueAndSlope {
    double value, slope;
  };
  const auto profile_equation = [&](double beta) {
    sums = likelihood.SumTimed(beta);
    const double m1 = sums.s1 / sums.s0;
    const double m2 = sums.s2 / sums.s0;
    return ValueAndSlope{1 / beta + mean_failure_log - m1, -1 / (beta * beta) - (m2 - m1 * m1)};
  };
  const std::optional<double> beta =
      SolveByNewton(profile_equation, Crossing::kFalling, ShapeFromLogSpread(likelihood), 0,
                    std::numeric_limits<double>::infinity(), kRelativeTolerance);
  if (!beta) return std::nullopt;
  // `sums` were taken at the returned beta, the last point evaluated.
  const double log_eta = std::log(sums.s0 / r) / *beta + likelihood.shift();
  return ProfileSolution{{*beta, std::exp(log_eta)}, sums};
}

// Interval failures stand at their midpoints for a first exact-time fit.
Sample MidpointSample(const Sample& sample) {
  Sample midpoints{sample.timed, {}};
  for (const IntervalUnits& units : sample.intervals) {
    midpoints.timed.push_back({(units.start + units.end) / 2, Observation::kFailure, units.count});
  }
  return midpoints;
}

WeibullParameters IntervalStart(const Sample& sample) {
  const Sample midpoints = MidpointSample(sample);
  if (!CheckEstimable(midpoints)) {
    const WeibullLikelihood likelihood(midpoints);
    if (const auto fit = SolveProfileEquation(likelihood)) return fit->weibull;
  }
  double count = 0, sum = 0;
  for (const TimedUnits& units : midpoints.timed) {
    count += units.count;
    sum += units.count * units.time;
  }
  return {1, sum / count};
}

std::optional<LogCovariance> InverseObservedInformation(const WeibullParameters& weibull,
                                                        const LikelihoodDerivatives& d) {
  const double i_bb = -d.d_beta_beta, i_bm = -d.d_beta_mu, i_mm = -d.d_mu_mu;
  const double det = i_bb * i_mm - i_bm * i_bm;
  if (!(i_bb > 0 && det > 0) || !std::isfinite(det)) return std::nullopt;
  const double beta = weibull.beta;
  return LogCovariance{i_mm / det / (beta * beta), i_bb / det, -i_bm / det / beta};
}

}  // namespace

Result<WeibullMle> FitWeibullMle(const Sample& sample) {
  return FitWeibullMle(sample, WeibullLikelihood(sample));
}

Result<WeibullMle> FitWeibullMle(const Sample& sample, const WeibullLikelihood& likelihood) {
  if (auto refusal = CheckEstimable(sample)) return std::move(*refusal);
  std::optional<WeibullParameters> weibull;
  std::optional<LikelihoodDerivatives> at_maximum;
  if (sample.intervals.empty()) {
    if (const auto solution = SolveProfileEquation(likelihood)) {
      weibull = solution->weibull;
      at_maximum = likelihood.Evaluate(weibull->beta, std::log(weibull->eta), solution->sums);
    }
  } else {
    weibull = MaximizeByDampedNewton(likelihood, IntervalStart(sample));
    if (weibull) at_maximum = likelihood.Evaluate(weibull->beta, std::log(weibull->eta));
  }
  const Refusal no_maximum{"Verosimilitatea nu are maxim pentru aceste date."};
  if (!weibull || !std::isfinite(at_maximum->value)) return no_maximum;
  const std::optional<LogCovariance> covariance = InverseObservedInformation(*weibull, *at_maximum);
  if (!covariance) return no_maximum;
  return WeibullMle{*weibull, at_maximum->value, *covariance};
}

}  // namespace fiab::analysis
