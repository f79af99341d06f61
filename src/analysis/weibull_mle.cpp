#include "analysis/weibull_mle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "analysis/input_checks.h"
#include "analysis/maximize.h"
#include "analysis/refusals.h"
#include "analysis/weibull_likelihood.h"
#include "analysis/weibull_maximum.h"
#include "base/parallel_blocks.h"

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
    return Refusal{kAllSuspended};
  }
  if (sample.intervals.empty() && places.earliest_failure == places.largest_time) {
    return Refusal{kAllFailuresAtLargestTime};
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
    return Refusal{kFewerThanTwoFailureTimes};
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

// Exact times only. With eta eliminated (eta^beta = sum of count t^beta over
// all units / failures), the profile log-likelihood of beta is, up to a
// constant, r ln beta + beta (sum over failures of x) - r ln s0, with slope
// r (1/beta + mean failure x - s1/s0) and curvature -r (1/beta^2 + s2/s0 -
// (s1/s0)^2) < 0: concave, falling from +infinity to r ((mean failure x) -
// (largest x)) < 0 in slope, so one maximum.
struct ProfileSolution {
  WeibullParameters weibull;
  WeibullLikelihood::TimedSums sums;  // at the solution's beta
  MaximumSearch search;
};

ProfileSolution MaximizeProfile(const WeibullLikelihood& likelihood) {
  const double r = likelihood.exact_failures();
  const double failure_log_sum = likelihood.failure_log_sum();
  const auto profile = [&](const Point<1>& point) {
    const double beta = point[0];
    if (!(beta > 0)) return LocalTerms<1>{std::numeric_limits<double>::quiet_NaN(), {}, {}};
    const WeibullLikelihood::TimedSums sums = likelihood.SumTimed(beta);
    const double m1 = sums.s1 / sums.s0;
    const double m2 = sums.s2 / sums.s0;
    return LocalTerms<1>{r * std::log(beta) + beta * failure_log_sum - r * std::log(sums.s0),
                         {r * (1 / beta + failure_log_sum / r - m1)},
                         {{{-r * (1 / (beta * beta) + m2 - m1 * m1)}}}};
  };
  const Maximum<1> maximum = Maximize<1>(profile, {ShapeFromLogSpread(likelihood)}, kEverywhere,
                                         {.absolute_tolerance = 0, .relative_tolerance = 1e-12});
  const double beta = maximum.point[0];
  // The kept moments give the sums at the last beta without a further pass.
  const WeibullLikelihood::TimedSums sums = likelihood.SumTimed(beta);
  const double log_eta = std::log(sums.s0 / r) / beta + likelihood.shift();
  return ProfileSolution{{beta, std::exp(log_eta)}, sums, maximum.search};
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
    if (const ProfileSolution fit = MaximizeProfile(likelihood);
        fit.search.stop == SearchStop::kConverged) {
      return fit.weibull;
    }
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
  if (Status checked = CheckSample(sample); !checked) return checked.refusal();
  if (auto refusal = CheckEstimable(sample)) return std::move(*refusal);
  WeibullSearch found;
  LikelihoodDerivatives at_maximum;
  if (sample.intervals.empty()) {
    const ProfileSolution solution = MaximizeProfile(likelihood);
    found = {solution.weibull, solution.search};
    at_maximum =
        likelihood.Evaluate(found.weibull.beta, std::log(found.weibull.eta), solution.sums);
  } else {
    found = MaximizeWeibullLikelihood(likelihood, IntervalStart(sample));
    at_maximum = likelihood.Evaluate(found.weibull.beta, std::log(found.weibull.eta));
  }
  if (found.search.stop != SearchStop::kConverged) {
    return Refusal{NoMaximumReason(found.search.stop, kWeibullNoMaximum)};
  }
  const Refusal no_maximum{kWeibullNoMaximum};
  if (!std::isfinite(at_maximum.value)) return no_maximum;
  const std::optional<LogCovariance> covariance =
      InverseObservedInformation(found.weibull, at_maximum);
  if (!covariance) return no_maximum;
  return WeibullMle{found.weibull, at_maximum.value, *covariance, found.search};
}

}  // namespace fiab::analysis
