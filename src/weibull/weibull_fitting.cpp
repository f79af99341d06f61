/*
 * Turns failure times into points on Weibull paper, fits a line, and converts the line into the
 * distribution's parameters. FitWeibull has to run first, since DeriveWeibullParameters reads the
 * slope and intercept it stores; the goodness test and the parameter check fit between the two.
 */
#include "weibull/weibull_fitting.h"

#include <cmath>

#include "analysis/historic_line.h"
#include "nonparam/statistics.h"

namespace fiab {

void FitWeibull(const TestLot& lot, WeibullFit& fit) {
  const int n = EntriesOf(lot.FailureCount);
  fit.MaxEmpiricalF = 0.0;
  for (int i = 1; i <= n; ++i) {
    // The index serves as the rank: F depends on i and the component count, not on the time stored
    // there, so the times are expected in ascending order.
    const double f =
        EmpiricalF(lot.ComponentCount, static_cast<std::int16_t>(i), RankEstimate::kMeanRank);
    fit.MeanRankF[i] = f;
    if (fit.MaxEmpiricalF < f) fit.MaxEmpiricalF = f;
    fit.PlotY[i] = analysis::HistoricPlotY(f);
    // The logarithm needs a positive time, which CheckWeibullLot ensures.
    fit.PlotX[i] = std::log(static_cast<double>(lot.FailureTimes[i]));
  }
  const Line line = LeastSquaresLine(n, fit.PlotX, fit.PlotY);
  fit.Slope = line.slope;
  fit.Intercept = line.intercept;
}

Line LeastSquaresLine(int n, const List200<double>& x, const List200<double>& y) {
  analysis::LineSums sums;
  for (int i = 1; i <= n; ++i) sums.Add(x[i], y[i]);
  const analysis::HistoricLine line = analysis::LineOfSums(sums);
  return Line{line.slope, line.intercept};
}

WeibullParameters ParametersOfLine(double slope, double intercept) {
  const analysis::HistoricWeibullParameters parameters =
      analysis::ParametersOfHistoricLine({slope, intercept});
  return WeibullParameters{parameters.scale_power, parameters.beta, parameters.ita};
}

void DeriveWeibullParameters(const TestLot& lot, WeibullFit& fit) {
  const WeibullParameters parameters = ParametersOfLine(fit.Slope, fit.Intercept);
  fit.ScalePower = parameters.scale_power;
  fit.Beta = parameters.beta;
  fit.Ita = parameters.ita;
  const int n = EntriesOf(lot.FailureCount);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(lot.FailureTimes[i]);
    // exp(beta * ln t) is t^beta, so this is 1 - exp(-t^beta / A). At t = ita the quotient is 1
    // and F is about 0.632.
    fit.FittedF[i] = 1.0 - std::exp(-std::exp(fit.Beta * std::log(t)) / fit.ScalePower);
  }
}

}  // namespace fiab
