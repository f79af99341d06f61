#pragma once

#include <cstdint>
#include <optional>

#include "data/list200.h"

namespace fiab {

// The statistics of the non-parametric estimation. Counts and times are
// turned into reals for the arithmetic; sums start at 0 and add their terms
// in index order, so that the reports' 11 printed digits come out the same
// every time. Where a formula has no value for its arguments the result is
// empty, and the report says so in words.

// How the empirical distribution ranks a failure among N components.
enum class RankEstimate {
  kMeanRank,  // k / (N + 1)
  kPlain,     // k / N
};

// The empirical distribution at the k-th failure among N components. The
// divisor (N + 1, or N) must not be 0: every caller has refused a lot without
// components before it gets here.
double EmpiricalF(std::int16_t N, std::int16_t k, RankEstimate estimate);

// (failures / span) / N, the division by the span first. Empty when the span
// or N is 0.
std::optional<double> FailureDensity(std::int16_t N, double failures, double span);

// (times[1] + ... + times[n]) / n. Empty when n < 1. n is at most 200.
std::optional<double> MeanTime(int n, const List200<std::int16_t>& times);

// ((times[1] - mean)^2 + ... + (times[n] - mean)^2) / (n - 1), each square the
// difference times itself. Empty when n < 2. n is at most 200.
std::optional<double> TimeDispersion(int n, const List200<std::int16_t>& times, double mean);

// The square root of TimeDispersion.
std::optional<double> TimeStdDeviation(int n, const List200<std::int16_t>& times, double mean);

// The rank j of the failure time that is the p-quantile of a sample of n:
// n * p rounded half away from zero, at most n. The quantile is times[j];
// j is 0 when no failure has that rank (n * p rounds to 0 or less, or n < 1).
int TimeQuantile(double p, int n);

}  // namespace fiab
