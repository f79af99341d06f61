#include "analysis/weibull_likelihood.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "analysis/math_policy.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {

namespace {

// What the exactly timed units of a block are like.
struct TimedShape {
  double largest_time = 0;
  bool single_units = true;  // every count 1
};

// What the logarithms of a block of single units add up to.
struct LogSums {
  double widest = 0;  // the largest |x|
  double failures = 0, failure_sum = 0, failure_square_sum = 0;
};

}  // namespace

WeibullLikelihood::WeibullLikelihood(const Sample& sample) {
  const TimedList& timed = sample.timed;
  const std::size_t size = timed.size();
  const TimedShape shape = ReduceBlocks(
      size, TimedShape{},
      [&](std::size_t begin, std::size_t end) {
        TimedShape tally;
        for (std::size_t i = begin; i < end; ++i) {
          tally.largest_time = std::max(tally.largest_time, timed[i].time);
          tally.single_units = tally.single_units && timed[i].count == 1;
        }
        return tally;
      },
      [](TimedShape& total, const TimedShape& part) {
        total.largest_time = std::max(total.largest_time, part.largest_time);
        total.single_units = total.single_units && part.single_units;
      });
  shift_ = size == 0 ? 0 : std::log(shape.largest_time);
  const double shift = shift_;
  // A delayed unit's entry adds (entry/eta)^beta, a suspension's term with
  // the opposite sign: entries are kept as timed terms of negative count.
  if (shape.single_units && sample.entries.empty()) {
    // A million single rows: no counts are kept, and the logarithms and the
    // failures' sums are taken block by block, side by side.
    timed_log_.resize(size);
    const LogSums sums = ReduceBlocks(
        size, LogSums{},
        [&](std::size_t begin, std::size_t end) {
          LogSums tally;
          for (std::size_t i = begin; i < end; ++i) {
            const double x = std::log(timed[i].time) - shift;
            timed_log_[i] = x;
            tally.widest = std::max(tally.widest, -x);
            if (timed[i].observation == Observation::kFailure) {
              tally.failures += 1;
              tally.failure_sum += x;
              tally.failure_square_sum += x * x;
            }
          }
          return tally;
        },
        [](LogSums& total, const LogSums& part) {
          total.widest = std::max(total.widest, part.widest);
          total.failures += part.failures;
          total.failure_sum += part.failure_sum;
          total.failure_square_sum += part.failure_square_sum;
        });
    widest_log_ = sums.widest;
    exact_failures_ = sums.failures;
    failure_log_sum_ = sums.failure_sum;
    failure_log_square_sum_ = sums.failure_square_sum;
  } else {
    AddGroupedUnits(timed);
    AddEntries(sample.entries);
  }

  const IntervalUnits* previous = nullptr;
  for (const IntervalUnits& units : sample.intervals) {
    const auto count = static_cast<double>(units.count);
    if (previous && units.start == previous->start && units.end == previous->end) {
      interval_count_.back() += count;
    } else {
      interval_log_start_.push_back(units.start > 0 ? std::log(units.start)
                                                    : -std::numeric_limits<double>::infinity());
      interval_log_end_.push_back(std::log(units.end));
      interval_count_.push_back(count);
    }
    previous = &units;
  }
}

void WeibullLikelihood::AddGroupedUnits(const TimedList& timed) {
  // Equal neighbours merge, and counts are kept.
  const double shift = shift_;
  double widest = 0, failures = 0, failure_sum = 0, failure_square_sum = 0;
  double previous_time = -1;
  for (const TimedUnits& units : timed) {
    const auto count = static_cast<double>(units.count);
    if (units.time == previous_time) {
      timed_count_.back() += count;
    } else {
      timed_log_.push_back(std::log(units.time) - shift);
      widest = std::max(widest, -timed_log_.back());
      timed_count_.push_back(count);
      previous_time = units.time;
    }
    if (units.observation == Observation::kFailure) {
      const double x = timed_log_.back();
      failures += count;
      failure_sum += count * x;
      failure_square_sum += count * x * x;
    }
  }
  widest_log_ = widest;
  exact_failures_ = failures;
  failure_log_sum_ = failure_sum;
  failure_log_square_sum_ = failure_square_sum;
}

void WeibullLikelihood::AddEntries(const EntryList& entries) {
  for (const EntryUnits& units : entries) {
    timed_log_.push_back(std::log(units.time) - shift_);
    widest_log_ = std::max(widest_log_, -timed_log_.back());
    timed_count_.push_back(-static_cast<double>(units.count));
  }
}

namespace {

// The series is used while |beta' - beta| * (largest |x|) stays below this:
// its first omitted term, 0.3^13 / 13! of the sum, is under 3e-17.
constexpr double kSeriesRadius = 0.3;

}  // namespace

void WeibullLikelihood::TakeMoments(double beta) const {
  using MomentSums = std::array<double, kSeriesOrder + 3>;
  const std::span<const double> logs(timed_log_);
  const std::span<const double> counts(timed_count_);
  const MomentSums m = ReduceBlocks(
      logs.size(), MomentSums{},
      [&](std::size_t begin, std::size_t end) {
        MomentSums part{};
        for (std::size_t i = begin; i < end; ++i) {
          const double x = logs[i];
          double term = (counts.empty() ? 1 : counts[i]) * std::exp(beta * x);
          for (double& moment : part) {
            moment += term;
            term *= x;
          }
        }
        return part;
      },
      [](MomentSums& total, const MomentSums& part) {
        for (std::size_t j = 0; j < total.size(); ++j) total[j] += part[j];
      });
  moments_ = {true, beta, m};
}

WeibullLikelihood::TimedSums WeibullLikelihood::SumTimed(double beta) const {
  if (!moments_.taken || std::fabs(beta - moments_.beta) * widest_log_ > kSeriesRadius) {
    TakeMoments(beta);
  }
  // s_k(beta) = sum over j of (beta - beta0)^j / j! * m_(k+j). Every x is at
  // most 0, so each moment's terms share one sign and nothing cancels there.
  const double delta = beta - moments_.beta;
  const auto& m = moments_.m;
  TimedSums sums;
  double factor = 1;
  for (std::size_t j = 0; j <= kSeriesOrder; ++j) {
    sums.s0 += factor * m[j];
    sums.s1 += factor * m[j + 1];
    sums.s2 += factor * m[j + 2];
    factor *= delta / static_cast<double>(j + 1);
  }
  return sums;
}

LikelihoodDerivatives WeibullLikelihood::Evaluate(double beta, double mu) const {
  return Evaluate(beta, mu, SumTimed(beta));
}

LikelihoodDerivatives WeibullLikelihood::Evaluate(double beta, double mu,
                                                  const TimedSums& sums) const {
  LikelihoodDerivatives total;
  if (!timed_log_.empty()) {
    // With z = x - m and e = (t/eta)^beta = exp(beta x) * exp(-beta m), the
    // sums of count * z^k * e follow from s_k.
    const double m = mu - shift_;
    const double scale = std::exp(-beta * m);
    const double e0 = scale * sums.s0;
    const double e1 = scale * (sums.s1 - m * sums.s0);
    const double e2 = scale * (sums.s2 - 2 * m * sums.s1 + m * m * sums.s0);
    const double r = exact_failures_;
    const double failure_z_sum = failure_log_sum_ - r * m;
    // Failures: ln beta + beta z - ln t - e; suspensions: -e.
    total.value = (r > 0 ? r * std::log(beta) : 0) + beta * failure_z_sum -
                  (failure_log_sum_ + r * shift_) - e0;
    total.d_beta = r / beta + failure_z_sum - e1;
    total.d_mu = beta * (e0 - r);
    total.d_beta_beta = -r / (beta * beta) - e2;
    total.d_beta_mu = e0 - r + beta * e1;
    total.d_mu_mu = -beta * beta * e0;
  }
  if (has_intervals()) AddIntervals(beta, mu, total);
  return total;
}

namespace {

// For one end of an interval at ln t: e = (t/eta)^beta, its gradient
// g = (z e, -beta e) and the matrix g g' - (the Hessian of e), the pieces of
// the derivatives of ln(S(start) - S(end)), S = exp(-e).
struct IntervalEnd {
  double e, g_beta, g_mu, m_beta_beta, m_beta_mu, m_mu_mu;
};

IntervalEnd EndTerms(double beta, double mu, double log_t) {
  const double z = log_t - mu;
  const double e = std::exp(beta * z);
  return {e,
          z * e,
          -beta * e,
          z * z * e * (e - 1),
          -beta * z * e * e + e + beta * z * e,
          beta * beta * e * (e - 1)};
}

}  // namespace

void WeibullLikelihood::AddIntervals(double beta, double mu, LikelihoodDerivatives& total) const {
  for (std::size_t i = 0; i < interval_count_.size(); ++i) {
    const double count = interval_count_[i];
    const bool from_zero = std::isinf(interval_log_start_[i]);
    const IntervalEnd end = EndTerms(beta, mu, interval_log_end_[i]);
    const IntervalEnd start =
        from_zero ? IntervalEnd{} : EndTerms(beta, mu, interval_log_start_[i]);
    // S(start) - S(end) = S(start) (1 - exp(-delta)), delta = e(end) - e(start),
    // computed without cancellation.
    const double delta =
        from_zero ? end.e
                  : start.e * math::Expm1(beta * (interval_log_end_[i] - interval_log_start_[i]));
    const double one_minus_q = -math::Expm1(-delta);
    total.value += count * (-start.e + std::log(one_minus_q));
    // S(start) / D and S(end) / D, D = S(start) - S(end).
    const double a = 1 / one_minus_q;
    const double b = std::exp(-delta) * a;
    const bool end_counts = b > 0;  // else e(end) may be infinite and adds nothing
    const double d_beta = -a * start.g_beta + (end_counts ? b * end.g_beta : 0);
    const double d_mu = -a * start.g_mu + (end_counts ? b * end.g_mu : 0);
    total.d_beta += count * d_beta;
    total.d_mu += count * d_mu;
    total.d_beta_beta +=
        count * (a * start.m_beta_beta - (end_counts ? b * end.m_beta_beta : 0) - d_beta * d_beta);
    total.d_beta_mu +=
        count * (a * start.m_beta_mu - (end_counts ? b * end.m_beta_mu : 0) - d_beta * d_mu);
    total.d_mu_mu += count * (a * start.m_mu_mu - (end_counts ? b * end.m_mu_mu : 0) - d_mu * d_mu);
  }
}

}  // namespace fiab::analysis
