#pragma once

namespace fiab::analysis {

// The two-parameter Weibull distribution F(t) = 1 - exp(-(t/eta)^beta).
struct WeibullParameters {
  double beta;  // shape, > 0
  double eta;   // scale, > 0, in the input's time unit
};

// The time by which `failed_fraction` (in (0, 1)) has failed: the B-life at
// 100 * failed_fraction percent.
double WeibullQuantile(const WeibullParameters& weibull, double failed_fraction);

// Weibull probability paper: x = ln t, y = ln(-ln(1 - F)).
double WeibullPlotX(double t);
double WeibullPlotY(double failed_fraction);
// The F whose plot ordinate is y (the inverse of WeibullPlotY).
double FailedFractionFromPlotY(double y);

}  // namespace fiab::analysis
