#pragma once

#include "data/list200.h"
#include "data/test_lot.h"
#include "data/weibull_fit.h"

namespace fiab {

// A straight line y = slope * x + intercept.
struct Line {
  double slope;
  double intercept;
};

// The Weibull parameters a plot line stands for: A = ita^beta, beta, ita.
struct WeibullParameters {
  double scale_power;
  double beta;
  double ita;
};

// Mean-rank empirical distribution of the lot's failures, their Weibull-plot
// coordinates (ln t, ln ln 1/(1 - F)) and the least-squares line through
// them. Fills MeanRankF, MaxEmpiricalF, PlotX, PlotY, Slope and Intercept.
// The lot must have passed CheckWeibullLot.
void FitWeibull(const TestLot& lot, WeibullFit& fit);

// The least-squares line of y on x over entries 1..n, from the four plain
// sums (no centring): analysis/historic_line, which the companion uses too.
Line LeastSquaresLine(int n, const List200<double>& x, const List200<double>& y);

// beta is the slope; A = exp(-intercept); ita = exp(ln A / beta).
WeibullParameters ParametersOfLine(double slope, double intercept);

// ScalePower, Beta, Ita and FittedF of an accepted fit.
void DeriveWeibullParameters(const TestLot& lot, WeibullFit& fit);

}  // namespace fiab
