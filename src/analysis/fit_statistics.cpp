#include "analysis/fit_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "analysis/sorted_failures.h"
#include "base/parallel_blocks.h"
#include "base/uninitialized_vector.h"

namespace fiab::analysis {

namespace {

// Where each block of entries begins, moved on past equal times so that no
// time is cut between two blocks; the last is where the entries end.
std::vector<std::size_t> BlockStarts(std::span<const TimedUnits> failures) {
  std::vector<std::size_t> starts{0};
  for (std::size_t start = kBlockItems; start < failures.size(); start += kBlockItems) {
    std::size_t begin = std::max(start, starts.back());
    while (begin < failures.size() && failures[begin].time == failures[begin - 1].time) ++begin;
    starts.push_back(begin);
  }
  starts.push_back(failures.size());
  return starts;
}

// The failures before each block, and after the last: counts are whole
// numbers, so these sums are exact in any order.
std::vector<double> FailuresBeforeBlocks(std::span<const TimedUnits> failures,
                                         std::span<const std::size_t> starts) {
  const std::vector<double> block_counts = MapBlocks<double>(
      starts.size() - 1,
      [&](std::size_t block, std::size_t) {
        double count = 0.0;
        for (std::size_t i = starts[block]; i < starts[block + 1]; ++i) {
          count += static_cast<double>(failures[i].count);
        }
        return count;
      },
      1);
  std::vector<double> before{0.0};
  for (const double count : block_counts) before.push_back(before.back() + count);
  return before;
}

}  // namespace

std::optional<GoodnessOfFit> TestGoodnessOfFit(std::span<const TimedUnits> failures_in_time_order,
                                               const LifetimeDistribution& distribution) {
  const std::span<const TimedUnits> failures = failures_in_time_order;
  const std::vector<std::size_t> starts = BlockStarts(failures);
  const std::vector<double> before_block = FailuresBeforeBlocks(failures, starts);
  const double n = before_block.back();
  if (!(n > 0.0)) return std::nullopt;
  // A^2 = -n - (1/n) sum_i [(2i - 1) ln F(t_i) + (2n - 2i + 1) ln R(t_i)]; a
  // group of c equal times after j earlier ones sums the weights to
  // c (2j + c) and c (2n - 2j - c). The groups are the entries SortedFailures
  // would make. The distribution is evaluated block by block on every
  // thread, and each group's term is kept at its first entry (0 at the
  // others, which adds nothing) to be added in time order afterwards, one by
  // one, so A^2 is the same on any machine.
  UninitializedVector<double> terms(failures.size());
  const std::vector<double> block_distances = MapBlocks<double>(
      starts.size() - 1,
      [&](std::size_t block, std::size_t) {
        const std::size_t end = starts[block + 1];
        double before = before_block[block];
        double distance = 0.0;
        for (std::size_t i = starts[block]; i < end;) {
          const std::size_t first = i;
          TimedUnits group = failures[i++];
          while (i < end && MergesInto(group, failures[i])) {
            group.count += failures[i].count;
            terms[i++] = 0.0;
          }
          const double count = static_cast<double>(group.count);
          const Tails tails = TailsAt(distribution, group.time);
          const double after = before + count;
          distance = std::max(
              {distance, after / n - tails.failed_fraction, tails.failed_fraction - before / n});
          terms[first] = count * (2.0 * before + count) * tails.log_failed_fraction +
                         count * (2.0 * n - 2.0 * before - count) * tails.log_survival;
          before = after;
        }
        return distance;
      },
      1);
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
