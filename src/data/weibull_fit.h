#pragma once

#include "data/list200.h"

namespace fiab {

// The results of the last Weibull fit, with the values its report keeps.
// FitWeibull fills the first six fields, the goodness-of-fit test FitRisk,
// DeriveWeibullParameters ScalePower, Beta, Ita and FittedF (only for an
// accepted fit), the report RequestedR and the two moment factors.
struct WeibullFit {
  List200<double> MeanRankF;
  double MaxEmpiricalF = 0.0;
  List200<double> PlotX;  // ln t of each failure
  List200<double> PlotY;  // ln ln 1 / (1 - F) of each failure
  double Slope = 0.0;     // of the least-squares line through the points
  double Intercept = 0.0;
  double ScalePower = 0.0;
  double Beta = 0.0;
  double Ita = 0.0;
  List200<double> FittedF;
  double FitRisk = 0.0;
  double RequestedR = 0.0;
  double MomentFactor1 = 0.0;
  double MomentFactor2 = 0.0;
};

}  // namespace fiab
