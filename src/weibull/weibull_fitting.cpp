#include "weibull/weibull_fitting.h"

#include <cmath>

#include "nonparam/statistics.h"

namespace fiab {

void FitWeibull(const TestLot& lot, WeibullFit& fit) {
  const int n = EntriesOf(lot.FailureCount);
  fit.MaxEmpiricalF = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double f =
        EmpiricalF(lot.ComponentCount, static_cast<std::int16_t>(i), RankEstimate::kMeanRank);
    fit.MeanRankF[i] = f;
    if (fit.MaxEmpiricalF < f) fit.MaxEmpiricalF = f;
    fit.PlotY[i] = std::log(std::log(1.0 / (1.0 - f)));
    fit.PlotX[i] = std::log(static_cast<double>(lot.FailureTimes[i]));
  }
  const Line line = LeastSquaresLine(n, fit.PlotX, fit.PlotY);
  fit.Slope = line.slope;
  fit.Intercept = line.intercept;
}

Line LeastSquaresLine(int n, const List200<double>& x, const List200<double>& y) {
  double sum_x = 0.0;
  double sum_y = 0.0;
  double sum_xy = 0.0;
  double sum_xx = 0.0;
  for (int i = 1; i <= n; ++i) {
    sum_x += x[i];
    sum_y += y[i];
    sum_xy += x[i] * y[i];
    sum_xx += x[i] * x[i];
  }
  const double count = static_cast<double>(n);
  const double d = count * sum_xx - sum_x * sum_x;
  return Line{(count * sum_xy - sum_x * sum_y) / d, (sum_xx * sum_y - sum_x * sum_xy) / d};
}

WeibullParameters ParametersOfLine(double slope, double intercept) {
  const double scale_power = std::exp(-intercept);
  // Through A on purpose, not exp(-intercept / slope): the report prints ita
  // to eleven digits and these are the digits of the A form.
  return WeibullParameters{scale_power, slope, std::exp(std::log(scale_power) / slope)};
}

void DeriveWeibullParameters(const TestLot& lot, WeibullFit& fit) {
  const WeibullParameters parameters = ParametersOfLine(fit.Slope, fit.Intercept);
  fit.ScalePower = parameters.scale_power;
  fit.Beta = parameters.beta;
  fit.Ita = parameters.ita;
  const int n = EntriesOf(lot.FailureCount);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(lot.FailureTimes[i]);
    fit.FittedF[i] = 1.0 - std::exp(-std::exp(fit.Beta * std::log(t)) / fit.ScalePower);
  }
}

}  // namespace fiab
