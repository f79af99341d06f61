#include "companion/historic_fit.h"

#include <cmath>
#include <cstdint>

#include "weibull/weibull_fitting.h"

namespace fiab::companion {

std::optional<HistoricWeibull> HistoricFit(std::span<const analysis::TimedUnits> sorted_failures,
                                           std::uint64_t units) {
  const auto& failures = sorted_failures;
  if (failures.empty() || failures.front().time == failures.back().time) return std::nullopt;
  const double unit_count = static_cast<double>(units);
  // The program's LeastSquaresLine over its 200-entry lists, the same sums
  // in the same order over any number of failures.
  double sum_x = 0.0, sum_y = 0.0, sum_xy = 0.0, sum_xx = 0.0;
  std::uint64_t rank = 0;
  for (const analysis::TimedUnits& group : failures) {
    const double x = std::log(group.time);
    for (std::uint32_t copy = 0; copy < group.count; ++copy) {
      const double f = static_cast<double>(++rank) / (unit_count + 1.0);
      const double y = std::log(std::log(1.0 / (1.0 - f)));
      sum_x += x;
      sum_y += y;
      sum_xy += x * y;
      sum_xx += x * x;
    }
  }
  const double count = static_cast<double>(rank);
  const double d = count * sum_xx - sum_x * sum_x;
  const double slope = (count * sum_xy - sum_x * sum_y) / d;
  const double intercept = (sum_xx * sum_y - sum_x * sum_xy) / d;
  const WeibullParameters parameters = ParametersOfLine(slope, intercept);
  if (!std::isfinite(parameters.beta) || !std::isfinite(parameters.ita) ||
      !(parameters.beta > 0.0)) {
    return std::nullopt;
  }
  return HistoricWeibull{parameters.beta, parameters.ita};
}

}  // namespace fiab::companion
