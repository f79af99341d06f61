#include "companion/historic_fit.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/parallel_blocks.h"
#include "analysis/unit_counts.h"
#include "weibull/weibull_fitting.h"

namespace fiab::companion {

namespace {

using analysis::Observation;
using analysis::TimedUnits;

// What a block of units adds to the line: its failures, where they begin
// and end in time, and the four sums.
struct LineSums {
  std::uint64_t failed = 0;
  double first_time = 0, last_time = 0;
  double x = 0, y = 0, xy = 0, xx = 0;
};

}  // namespace

std::optional<HistoricWeibull> HistoricFit(std::span<const TimedUnits> in_time_order,
                                           std::uint64_t units) {
  const std::size_t size = in_time_order.size();
  const std::vector<analysis::RunningCounts> before = analysis::CountsBeforeBlocks(in_time_order);
  const double unit_count = static_cast<double>(units);
  // The program's LeastSquaresLine over its 200-entry lists: the same sums
  // in the same order, taken block by block over any number of failures.
  const std::vector<LineSums> blocks =
      MapBlocks<LineSums>(size, [&](std::size_t begin, std::size_t end) {
        LineSums sums;
        std::uint64_t rank = before[begin / kBlockItems].failed;
        for (const TimedUnits& group : in_time_order.subspan(begin, end - begin)) {
          if (group.observation != Observation::kFailure) continue;
          const double x = std::log(group.time);
          if (sums.failed == 0) sums.first_time = group.time;
          sums.last_time = group.time;
          sums.failed += group.count;
          for (std::uint32_t copy = 0; copy < group.count; ++copy) {
            const double f = static_cast<double>(++rank) / (unit_count + 1.0);
            const double y = std::log(std::log(1.0 / (1.0 - f)));
            sums.x += x;
            sums.y += y;
            sums.xy += x * y;
            sums.xx += x * x;
          }
        }
        return sums;
      });
  LineSums total;
  for (const LineSums& block : blocks) {
    if (block.failed == 0) continue;
    if (total.failed == 0) total.first_time = block.first_time;
    total.last_time = block.last_time;
    total.failed += block.failed;
    total.x += block.x;
    total.y += block.y;
    total.xy += block.xy;
    total.xx += block.xx;
  }
  if (total.failed == 0 || total.first_time == total.last_time) return std::nullopt;
  const auto count = static_cast<double>(total.failed);
  const double d = count * total.xx - total.x * total.x;
  const double slope = (count * total.xy - total.x * total.y) / d;
  const double intercept = (total.xx * total.y - total.x * total.xy) / d;
  const WeibullParameters parameters = ParametersOfLine(slope, intercept);
  if (!std::isfinite(parameters.beta) || !std::isfinite(parameters.ita) ||
      !(parameters.beta > 0.0)) {
    return std::nullopt;
  }
  return HistoricWeibull{parameters.beta, parameters.ita};
}

}  // namespace fiab::companion
