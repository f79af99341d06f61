#include "companion/historic_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/historic_line.h"
#include "analysis/unit_counts.h"
#include "base/parallel_blocks.h"

namespace fiab::companion {

namespace {

using analysis::Observation;
using analysis::TimedUnits;

// What a block of units adds to the line: its failures, where they begin
// and end in time, and the program's four sums.
struct BlockSums {
  std::uint64_t failed = 0;
  double first_time = 0, last_time = 0;
  analysis::LineSums line;
};

// A tie of at most this many failures is summed unit by unit, as the program
// sums its (at most 200) failures. A larger one, which a CSV's count can
// make billions of units long, is summed by runs of its units, each run's
// units at the run's middle rank: a run is at most 1/kRunShare of its
// distance from either end of the ranks (0 and N + 1, where y = ln(ln(1/(1 -
// F))) bends most), so the middle stands for it within about 1e-5 of each
// unit's y, and a tie of 4e9 units takes a few thousand terms.
constexpr std::uint32_t kUnitByUnitTie = 200;
constexpr double kRunShare = 64;

// Adds `count` failures at x = ln t whose ranks follow `rank`, and moves
// `rank` past them.
void AddTie(analysis::LineSums& line, double x, std::uint32_t count, double unit_count,
            std::uint64_t& rank) {
  const auto y_at = [&](double mean_rank) {
    return analysis::HistoricPlotY(mean_rank / (unit_count + 1.0));
  };
  if (count <= kUnitByUnitTie) {
    for (std::uint32_t copy = 0; copy < count; ++copy)
      line.Add(x, y_at(static_cast<double>(++rank)));
    return;
  }
  const std::uint64_t end = rank + count;
  while (rank < end) {
    const double from_ends =
        std::min(static_cast<double>(rank), unit_count - static_cast<double>(rank));
    const std::uint64_t width =
        std::min(end - rank, 1 + static_cast<std::uint64_t>(from_ends / kRunShare));
    const auto units = static_cast<double>(width);
    const double y = y_at(static_cast<double>(rank) + (units + 1) / 2);
    line.Add(analysis::LineSums{units, units * x, units * y, units * x * y, units * x * x});
    rank += width;
  }
}

}  // namespace

std::optional<HistoricWeibull> HistoricFit(std::span<const TimedUnits> in_time_order,
                                           std::uint64_t units) {
  const std::size_t size = in_time_order.size();
  const std::vector<analysis::RunningCounts> before = analysis::CountsBeforeBlocks(in_time_order);
  const double unit_count = static_cast<double>(units);
  // The program's line (analysis/historic_line) over any number of
  // failures: each block's sums in time order, then the blocks' in order,
  // which for the program's at most 200 failures is one block, its own sums.
  const std::vector<BlockSums> blocks =
      MapBlocks<BlockSums>(size, [&](std::size_t begin, std::size_t end) {
        BlockSums sums;
        std::uint64_t rank = before[begin / kBlockItems].failed;
        for (const TimedUnits& group : in_time_order.subspan(begin, end - begin)) {
          if (group.observation != Observation::kFailure) continue;
          const double x = std::log(group.time);
          if (sums.failed == 0) sums.first_time = group.time;
          sums.last_time = group.time;
          sums.failed += group.count;
          AddTie(sums.line, x, group.count, unit_count, rank);
        }
        return sums;
      });
  BlockSums total;
  for (const BlockSums& block : blocks) {
    if (block.failed == 0) continue;
    if (total.failed == 0) total.first_time = block.first_time;
    total.last_time = block.last_time;
    total.failed += block.failed;
    total.line.Add(block.line);
  }
  if (total.failed == 0 || total.first_time == total.last_time) return std::nullopt;
  const analysis::HistoricWeibullParameters parameters =
      analysis::ParametersOfHistoricLine(analysis::LineOfSums(total.line));
  if (!std::isfinite(parameters.beta) || !std::isfinite(parameters.ita) ||
      !(parameters.beta > 0.0)) {
    return std::nullopt;
  }
  return HistoricWeibull{parameters.beta, parameters.ita};
}

}  // namespace fiab::companion
