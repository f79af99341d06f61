#pragma once

#include <array>
#include <vector>

#include "analysis/sample.h"
#include "base/uninitialized_vector.h"

namespace fiab::analysis {

// A log-likelihood and its first and second derivatives in (beta, mu), where
// mu = ln eta.
struct LikelihoodDerivatives {
  double value = 0;
  double d_beta = 0, d_mu = 0;
  double d_beta_beta = 0, d_beta_mu = 0, d_mu_mu = 0;
};

// The Weibull log-likelihood of one sample, its data prepared once for many
// evaluations: densities for exact failures, survival for suspensions,
// F(end) - F(start) for intervals, in the input's time unit.
//
// Exactly timed units enter every term through (t/eta)^beta alone, failed or
// not, so one pass over them gives the sums s_k = sum of count * x^k *
// exp(beta x), k = 0, 1, 2, with x = ln t - shift (shift = the largest ln t,
// so no power overflows), and every eta follows from them in closed form.
//
// A pass keeps the moments m_j = sum of count * x^j * exp(beta x) up to a
// fixed order; at a nearby beta' the sums follow from them as a Taylor
// series in (beta' - beta) x, so the many evaluations of a fit and its
// bounds near the estimate need no further pass. Not for concurrent use.
class WeibullLikelihood {
 public:
  explicit WeibullLikelihood(const Sample& sample);

  struct TimedSums {
    double s0 = 0, s1 = 0, s2 = 0;
  };
  // From the kept moments when beta is near their pass, else from a new
  // O(n) pass over the exactly timed units.
  TimedSums SumTimed(double beta) const;

  LikelihoodDerivatives Evaluate(double beta, double mu) const;
  // The same from sums already taken at this beta.
  LikelihoodDerivatives Evaluate(double beta, double mu, const TimedSums& sums) const;

  bool has_intervals() const { return !interval_count_.empty(); }
  double exact_failures() const { return exact_failures_; }
  // Sums over exact failures of count * x and of count * x^2.
  double failure_log_sum() const { return failure_log_sum_; }
  double failure_log_square_sum() const { return failure_log_square_sum_; }
  double shift() const { return shift_; }

 private:
  // The exactly timed units when some count more than one unit: equal
  // neighbours merge, and counts are kept.
  void AddGroupedUnits(const TimedList& timed);
  void AddEntries(const EntryList& entries);
  void AddIntervals(double beta, double mu, LikelihoodDerivatives& total) const;
  void TakeMoments(double beta) const;

  // The series' order K: it needs m_0 .. m_(K+2).
  static constexpr int kSeriesOrder = 12;
  struct Moments {
    bool taken = false;
    double beta = 0;
    std::array<double, kSeriesOrder + 3> m{};
  };
  mutable Moments moments_;  // of the last pass

  // Exactly timed units, failures and suspensions together (equal
  // neighbours merged when counts are kept).
  UninitializedVector<double> timed_log_;  // ln t - shift
  std::vector<double> timed_count_;        // empty when every count is 1
  double shift_ = 0;
  double widest_log_ = 0;  // the largest |x|, which bounds the series' terms
  double exact_failures_ = 0;
  double failure_log_sum_ = 0;
  double failure_log_square_sum_ = 0;
  // Intervals; a start of 0 is kept as a log of -infinity.
  std::vector<double> interval_log_start_;
  std::vector<double> interval_log_end_;
  std::vector<double> interval_count_;
};

}  // namespace fiab::analysis
