/*
 * Evaluates the log-likelihood of a censored sample, with first and second derivatives, in mu and
 * s = ln sigma. The constructor reads the sample once and keeps log times and counts by kind of
 * observation, so Evaluate can be repeated at many points without the sample. Evaluate
 * standardises the stored logs to z; single times go through TermsOfZ, intervals through
 * IntervalTerms, and their terms add up in one total.
 */
#include "analysis/log_time_likelihood.h"

#include <cmath>
#include <limits>

namespace fiab::analysis {
namespace {

// The terms in (mu, s) of ln h(z), z = (y - mu) e^-s, from h and its
// derivatives in z: dz/dmu = -e^-s, dz/ds = -z.
LocationScaleTerms TermsOfZ(const TermInZ& h, double z, double inverse_sigma, double count) {
  // dz/dmu and dz/ds themselves change with s, which is why h.d1 appears in the second derivatives
  // too. At z = 0 both s derivatives vanish, but d_mu_s is still count * inverse_sigma * h.d1. A
  // negative count takes the whole term away.
  LocationScaleTerms terms;
  terms.value = count * h.value;
  terms.d_mu = -count * inverse_sigma * h.d1;
  terms.d_s = -count * z * h.d1;
  terms.d_mu_mu = count * inverse_sigma * inverse_sigma * h.d2;
  terms.d_mu_s = count * inverse_sigma * (h.d2 * z + h.d1);
  terms.d_s_s = count * z * (h.d2 * z + h.d1);
  return terms;
}

// ln (G(z_end) - G(z_start)) in (mu, s); a start of 0 has z = -infinity,
// where G, g and z g all vanish.
LocationScaleTerms IntervalTerms(LogTimeFamily family, double z_start, double z_end,
                                 double inverse_sigma, double count) {
  // Why the tail matters: from z = 9 to 10 under the normal law both values of G round to 1 and
  // their difference to 0, while the survivals are about 1e-19 and 8e-24.
  const bool from_zero = std::isinf(z_start);
  // The difference from the tail where it keeps its digits.
  const double probability =
      !from_zero && z_start > 0 ? SurvivalInZ(family, z_start) - SurvivalInZ(family, z_end)
                                : CdfInZ(family, z_end) - (from_zero ? 0 : CdfInZ(family, z_start));
  // D' = g(z2) dz2 - g(z1) dz1 and D'' = g'(z2) dz2 dz2 + g(z2) d2z2 - ...
  struct Side {
    double g = 0, slope = 0, z = 0;
  };
  auto side = [&](double z) {
    // The all-zero side drops out of every sum below; multiplying a zero density by an infinite z
    // would give NaN instead.
    if (std::isinf(z)) return Side{};
    return Side{DensityInZ(family, z), DensitySlopeInZ(family, z), z};
  };
  const Side end = side(z_end);
  const Side start = side(z_start);
  auto first = [&](const Side& at, bool by_mu) { return at.g * (by_mu ? -inverse_sigma : -at.z); };
  const double d_mu = (first(end, true) - first(start, true)) / probability;
  const double d_s = (first(end, false) - first(start, false)) / probability;
  // d2z/dmu2 = 0, d2z/dmu ds = e^-s, d2z/ds2 = z.
  auto second = [&](const Side& at, double dz_a, double dz_b, double d2z) {
    return at.slope * dz_a * dz_b + at.g * d2z;
  };
  const double w = inverse_sigma;
  const double d_mu_mu = (second(end, -w, -w, 0) - second(start, -w, -w, 0)) / probability;
  const double d_mu_s = (second(end, -w, -end.z, w) - second(start, -w, -start.z, w)) / probability;
  const double d_s_s =
      (second(end, -end.z, -end.z, end.z) - second(start, -start.z, -start.z, start.z)) /
      probability;
  LocationScaleTerms terms;
  terms.value = count * std::log(probability);
  terms.d_mu = count * d_mu;
  terms.d_s = count * d_s;
  // (ln D)'' = D''/D - (D'/D)^2; the local derivatives are already divided by the probability D.
  terms.d_mu_mu = count * (d_mu_mu - d_mu * d_mu);
  terms.d_mu_s = count * (d_mu_s - d_mu * d_s);
  terms.d_s_s = count * (d_s_s - d_s * d_s);
  return terms;
}

}  // namespace

LocationScaleTerms& LocationScaleTerms::operator+=(const LocationScaleTerms& other) {
  value += other.value;
  d_mu += other.d_mu;
  d_s += other.d_s;
  d_mu_mu += other.d_mu_mu;
  d_mu_s += other.d_mu_s;
  d_s_s += other.d_s_s;
  return *this;
}

LogTimeLikelihood::LogTimeLikelihood(const Sample& sample, LogTimeFamily family) : family_(family) {
  // NaN means no exact failure seen yet. Comparing each later failure with the first alone is
  // enough: if none differs from it, there is just one distinct time.
  double first_failure = std::numeric_limits<double>::quiet_NaN();
  for (const TimedUnits& units : sample.timed) {
    const double count = units.count;
    units_ += count;
    time_on_test_ += count * units.time;
    if (units.observation == Observation::kFailure) {
      failure_log_.push_back(std::log(units.time));
      failure_count_.push_back(count);
      failure_log_sum_ += count * failure_log_.back();
      failures_ += count;
      exact_failures_ += count;
      if (std::isnan(first_failure)) {
        first_failure = units.time;
      } else if (units.time != first_failure) {
        two_failure_times_ = true;
      }
    } else {
      suspension_log_.push_back(std::log(units.time));
      suspension_count_.push_back(count);
    }
  }
  for (const IntervalUnits& units : sample.intervals) {
    const double count = units.count;
    // The infinite log start stays infinite when Evaluate standardises it, and IntervalTerms
    // recognises it by that.
    intervals_.push_back(
        {units.start > 0 ? std::log(units.start) : -std::numeric_limits<double>::infinity(),
         std::log(units.end), count});
    units_ += count;
    failures_ += count;
    // The failure time inside the interval is unknown, so its end, the longest possible life, goes
    // into the time on test.
    time_on_test_ += count * units.end;
    two_failure_times_ = two_failure_times_ || failures_ > 1;
  }
  for (const EntryUnits& units : sample.entries) {
    entry_log_.push_back(std::log(units.time));
    entry_count_.push_back(units.count);
  }
}

LocationScaleTerms LogTimeLikelihood::Evaluate(double mu, double s) const {
  const double inverse_sigma = std::exp(-s);
  LocationScaleTerms total;
  for (std::size_t i = 0; i < failure_log_.size(); ++i) {
    const double z = (failure_log_[i] - mu) * inverse_sigma;
    total += TermsOfZ(LogDensityInZ(family_, z), z, inverse_sigma, failure_count_[i]);
  }
  // The density of t is g(z) / (sigma t): -s - ln t for each exact failure.
  total.value -= exact_failures_ * s + failure_log_sum_;
  // The added term is linear in s, so no second derivative changes. Interval failures are left out
  // of this count because they contribute a probability, not a density in t.
  total.d_s -= exact_failures_;
  for (std::size_t i = 0; i < suspension_log_.size(); ++i) {
    const double z = (suspension_log_[i] - mu) * inverse_sigma;
    total += TermsOfZ(LogSurvivalInZ(family_, z), z, inverse_sigma, suspension_count_[i]);
  }
  for (const Interval& interval : intervals_) {
    total += IntervalTerms(family_, (interval.log_start - mu) * inverse_sigma,
                           (interval.log_end - mu) * inverse_sigma, inverse_sigma, interval.count);
  }
  // Conditional on survival to the entry: ln R(entry) taken away.
  for (std::size_t i = 0; i < entry_log_.size(); ++i) {
    const double z = (entry_log_[i] - mu) * inverse_sigma;
    total += TermsOfZ(LogSurvivalInZ(family_, z), z, inverse_sigma, -entry_count_[i]);
  }
  return total;
}

// Log of the total time per failure: 1000 hours with 4 failures give ln 250, about 5.52. It needs
// at least one failure to be finite.
double LogTimeLikelihood::RoughLocation() const { return std::log(time_on_test_ / failures_); }

}  // namespace fiab::analysis
