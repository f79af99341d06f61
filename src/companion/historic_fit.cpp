#include "companion/historic_fit.h"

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

}  // namespace

std::optional<HistoricWeibull> HistoricFit(std::span<const TimedUnits> in_time_order,
                                           std::uint64_t units) {
  const std::size_t size = in_time_order.size();
  const std::vector<analysis::RunningCounts> before = analysis::CountsBeforeBlocks(in_time_order);
  const double unit_count = static_cast<double>(units);
  // The program's line (analysis/historic_line) over any number of
  // failures: each block's sums in time order, then the blocks' in order,
  // which for the program's at most 200 failures is one block, its own sums.
  const std::vector<BlockSums> blocks = MapBlocks<BlockSums>(size, [&](std::size_t begin,
                                                                       std::size_t end) {
    BlockSums sums;
    std::uint64_t rank = before[begin / kBlockItems].failed;
    for (const TimedUnits& group : in_time_order.subspan(begin, end - begin)) {
      if (group.observation != Observation::kFailure) continue;
      const double x = std::log(group.time);
      if (sums.failed == 0) sums.first_time = group.time;
      sums.last_time = group.time;
      sums.failed += group.count;
      for (std::uint32_t copy = 0; copy < group.count; ++copy) {
        sums.line.Add(x, analysis::HistoricPlotY(static_cast<double>(++rank) / (unit_count + 1.0)));
      }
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
