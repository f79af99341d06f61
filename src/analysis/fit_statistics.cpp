#include "analysis/fit_statistics.h"

#include <algorithm>
#include <cmath>

namespace fiab::analysis {

std::optional<GoodnessOfFit> TestGoodnessOfFit(std::span<const TimedUnits> sorted_failures,
                                               const LifetimeDistribution& distribution) {
  double n = 0.0;
  for (const TimedUnits& entry : sorted_failures) n += static_cast<double>(entry.count);
  if (!(n > 0.0)) return std::nullopt;
  double distance = 0.0;
  // A^2 = -n - (1/n) sum_i [(2i - 1) ln F(t_i) + (2n - 2i + 1) ln R(t_i)]; a
  // group of c equal times after j earlier ones sums the weights to
  // c (2j + c) and c (2n - 2j - c).
  double weighted_logs = 0.0;
  double before = 0.0;
  for (const TimedUnits& entry : sorted_failures) {
    const double count = static_cast<double>(entry.count);
    const Tails tails = TailsAt(distribution, entry.time);
    const double after = before + count;
    distance =
        std::max({distance, after / n - tails.failed_fraction, tails.failed_fraction - before / n});
    weighted_logs += count * (2.0 * before + count) * tails.log_failed_fraction +
                     count * (2.0 * n - 2.0 * before - count) * tails.log_survival;
    before = after;
  }
  const double ad = -n - weighted_logs / n;
  const auto units = static_cast<std::uint64_t>(n);
  return GoodnessOfFit{distance, KolmogorovSmirnovPValue(units, distance),
                       std::isfinite(ad) ? std::optional<double>(ad) : std::nullopt};
}

std::optional<double> CorrectedAic(double loglik, int parameters, std::uint64_t units) {
  const double k = parameters;
  const double n = static_cast<double>(units);
  if (n - k - 1.0 <= 0.0) return std::nullopt;
  return 2.0 * k - 2.0 * loglik + 2.0 * k * (k + 1.0) / (n - k - 1.0);
}

}  // namespace fiab::analysis
