#pragma once

#include <vector>

#include "analysis/log_time_family.h"
#include "analysis/sample.h"

namespace fiab::analysis {

// A log-likelihood and its derivatives in (mu, s), the location of ln t and
// the log of its scale, s = ln sigma.
struct LocationScaleTerms {
  double value = 0;
  double d_mu = 0, d_s = 0;
  double d_mu_mu = 0, d_mu_s = 0, d_s_s = 0;

  LocationScaleTerms& operator+=(const LocationScaleTerms& other);
};

// The log-likelihood of one sample under a log-location-scale life law:
// densities for exact failures (in the input's time unit), survival for
// suspensions, F(end) - F(start) for intervals (F(end) for those at or
// before their end), each delayed unit conditional on its survival to its
// entry. The data are kept as log times once, for many evaluations.
class LogTimeLikelihood {
 public:
  LogTimeLikelihood(const Sample& sample, LogTimeFamily family);

  LocationScaleTerms Evaluate(double mu, double s) const;

  double units() const { return units_; }
  double failures() const { return failures_; }
  // Distinct exact failure times, or intervals (which also tie the shape down).
  bool HoldsTwoFailureTimes() const { return two_failure_times_; }
  // A first guess of mu at sigma = 1: ln(time on test / failures), interval
  // failures taken at their ends.
  double RoughLocation() const;

 private:
  struct Interval {
    double log_start;  // -infinity for a start of 0
    double log_end;
    double count;
  };
  LogTimeFamily family_;
  std::vector<double> failure_log_, failure_count_;
  std::vector<double> suspension_log_, suspension_count_;
  std::vector<double> entry_log_, entry_count_;
  std::vector<Interval> intervals_;
  double failure_log_sum_ = 0;  // of count * ln t over exact failures
  double units_ = 0, failures_ = 0, exact_failures_ = 0, time_on_test_ = 0;
  bool two_failure_times_ = false;
};

}  // namespace fiab::analysis
