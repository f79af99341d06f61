#include "analysis/fit_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "base/parallel_blocks.h"
#include "base/uninitialized_vector.h"

namespace fiab::analysis {

namespace {

// The failures before each block of groups, and after the last: counts are
// whole numbers, so these sums are exact in any order.
std::vector<double> FailuresBeforeBlocks(std::span<const TimedUnits> groups) {
  const std::vector<double> block_counts =
      MapBlocks<double>(groups.size(), [&](std::size_t begin, std::size_t end) {
        double count = 0.0;
        for (std::size_t i = begin; i < end; ++i) count += static_cast<double>(groups[i].count);
        return count;
      });
  std::vector<double> before{0.0};
  for (const double count : block_counts) before.push_back(before.back() + count);
  return before;
}

}  // namespace

std::optional<GoodnessOfFit> TestGoodnessOfFit(std::span<const TimedUnits> sorted_failures,
                                               const LifetimeDistribution& distribution) {
  const std::vector<double> before_block = FailuresBeforeBlocks(sorted_failures);
  const double n = before_block.back();
  if (!(n > 0.0)) return std::nullopt;
  // A^2 = -n - (1/n) sum_i [(2i - 1) ln F(t_i) + (2n - 2i + 1) ln R(t_i)]; a
  // group of c equal times after j earlier ones sums the weights to
  // c (2j + c) and c (2n - 2j - c). The distribution is evaluated block by
  // block on every thread; each group's term is kept and the terms are
  // added in time order afterwards, one by one, so A^2 is the same on any
  // machine.
  UninitializedVector<double> terms(sorted_failures.size());
  const std::vector<double> block_distances =
      MapBlocks<double>(sorted_failures.size(), [&](std::size_t begin, std::size_t end) {
        double distance = 0.0;
        double before = before_block[begin / kBlockItems];
        for (std::size_t i = begin; i < end; ++i) {
          const double count = static_cast<double>(sorted_failures[i].count);
          const Tails tails = TailsAt(distribution, sorted_failures[i].time);
          const double after = before + count;
          distance = std::max(
              {distance, after / n - tails.failed_fraction, tails.failed_fraction - before / n});
          terms[i] = count * (2.0 * before + count) * tails.log_failed_fraction +
                     count * (2.0 * n - 2.0 * before - count) * tails.log_survival;
          before = after;
        }
        return distance;
      });
  const double distance = std::ranges::max(block_distances);
  double weighted_logs = 0.0;
  for (const double term : terms) weighted_logs += term;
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
