#include "analysis/historic_line.h"

#include <cmath>

namespace fiab::analysis {

double HistoricPlotY(double failed_fraction) {
  return std::log(std::log(1.0 / (1.0 - failed_fraction)));
}

HistoricLine LineOfSums(const LineSums& sums) {
  const double d = sums.count * sums.xx - sums.x * sums.x;
  return {(sums.count * sums.xy - sums.x * sums.y) / d, (sums.xx * sums.y - sums.x * sums.xy) / d};
}

HistoricWeibullParameters ParametersOfHistoricLine(const HistoricLine& line) {
  const double scale_power = std::exp(-line.intercept);
  // Through A on purpose, not exp(-intercept / slope): the report prints ita
  // to eleven digits and these are the digits of the A form.
  return {scale_power, line.slope, std::exp(std::log(scale_power) / line.slope)};
}

}  // namespace fiab::analysis
