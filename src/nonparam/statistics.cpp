/*
 * Holds the arithmetic behind the reports as functions without shared state, reading their lists
 * from index 1. The spread functions take the mean from the caller, so it must come from the same
 * n and times.
 */
#include "nonparam/statistics.h"

#include <cassert>
#include <cmath>

#include "nonparam/rounding.h"

namespace fiab {
double EmpiricalF(std::int16_t N, std::int16_t k, RankEstimate estimate) {
  // For k = 3 and N = 5 the mean rank gives 3 / 6 = 0.5 and the plain one 3 / 5 = 0.6. N + 1 is
  // computed as an int, so N = 32767 does not wrap.
  const int divisor = estimate == RankEstimate::kMeanRank ? N + 1 : N;
  assert(divisor != 0);
  return static_cast<double>(k) / static_cast<double>(divisor);
}

std::optional<double> FailureDensity(std::int16_t N, double failures, double span) {
  if (span == 0.0 || N == 0) return std::nullopt;
  return (failures / span) / static_cast<double>(N);
}

std::optional<double> MeanTime(int n, const List200<std::int16_t>& times) {
  if (n < 1) return std::nullopt;
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum += static_cast<double>(times[i]);
  return sum / static_cast<double>(n);
}

std::optional<double> TimeDispersion(int n, const List200<std::int16_t>& times, double mean) {
  if (n < 2) return std::nullopt;
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double difference = static_cast<double>(times[i]) - mean;
    sum += difference * difference;
  }
  // Times 10, 20 and 30 with mean 20 give (100 + 0 + 100) / 2 = 100.
  return sum / static_cast<double>(n - 1);
}

std::optional<double> TimeStdDeviation(int n, const List200<std::int16_t>& times, double mean) {
  const std::optional<double> dispersion = TimeDispersion(n, times, mean);
  if (!dispersion) return std::nullopt;
  // A sum of squares over a positive divisor cannot be negative, so no sign check is needed here.
  return std::sqrt(*dispersion);
}

int TimeQuantile(double p, int n) {
  if (n < 1) return 0;
  const double rank = static_cast<double>(n) * p;
  // Ranks past n are capped at n, and only ranks in 0..n are rounded, so a
  // huge p cannot overflow the rounding.
  if (rank >= static_cast<double>(n)) return n;
  // Written as a negation so that a NaN rank also ends here instead of reaching the rounding. With
  // n = 10, p = 0.25 goes on and rounds 2.5 to rank 3.
  if (!(rank > 0.0)) return 0;
  return static_cast<int>(RoundHalfAway(rank));
}

}  // namespace fiab
