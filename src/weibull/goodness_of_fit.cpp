/*
 * Judges a fitted line by its worst point alone: the largest vertical distance is measured once
 * and then compared with the critical value of each risk level.
 */
#include "weibull/goodness_of_fit.h"

#include <cmath>

#include "weibull/critical_values.h"

namespace fiab {

double MaxLineDeviation(int n, const List200<double>& x, const List200<double>& y, double slope,
                        double intercept) {
  double deviation = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double e = std::fabs((y[i] - slope * x[i]) - intercept);
    if (e > deviation) deviation = e;
  }
  return deviation;
}

FitTestResult TestWeibullFit(const WeibullFit& fit, int n) {
  const double deviation = MaxLineDeviation(n, fit.PlotX, fit.PlotY, fit.Slope, fit.Intercept);
  if (deviation > CriticalValue(RiskLevels.front(), n)) return {CheckVerdict::kRefused, 0.0};
  // Every level is tried; a later one that passes replaces an earlier one.
  double risk = RiskLevels.front();
  // With n = 10 and a deviation of 0.40, the limits .514 and .432 hold but .388 does not, so the
  // risk stays at 0.05.
  for (const double level : RiskLevels) {
    if (deviation <= CriticalValue(level, n)) risk = level;
  }
  return {CheckVerdict::kAccepted, risk};
}

}  // namespace fiab
