#pragma once

namespace fiab::analysis {

// The interactive program's least-squares Weibull line, the one home of its
// arithmetic: the program (200-entry lots) and the companion (any number of
// units, block by block) both take it from here, so both print the same
// digits.

// y = ln(ln(1/(1 - F))) of a plot point, written as the program writes it.
double HistoricPlotY(double failed_fraction);

// The four plain sums (no centring) of the points, in the order added.
struct LineSums {
  double count = 0;
  double x = 0, y = 0, xy = 0, xx = 0;

  void Add(double point_x, double point_y) {
    count += 1;
    x += point_x;
    y += point_y;
    xy += point_x * point_y;
    xx += point_x * point_x;
  }
  // The sums of a later run of points, added as one term each.
  void Add(const LineSums& later) {
    count += later.count;
    x += later.x;
    y += later.y;
    xy += later.xy;
    xx += later.xx;
  }
};

// y = slope * x + intercept.
struct HistoricLine {
  double slope;
  double intercept;
};

// The least-squares line of y on x from the plain sums.
HistoricLine LineOfSums(const LineSums& sums);

// The Weibull parameters a line stands for: A = ita^beta = exp(-intercept),
// beta = the slope, ita = exp(ln A / beta).
struct HistoricWeibullParameters {
  double scale_power;
  double beta;
  double ita;
};
HistoricWeibullParameters ParametersOfHistoricLine(const HistoricLine& line);

}  // namespace fiab::analysis
