#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "analysis/fisher_bounds.h"
#include "analysis/sample.h"
#include "companion/analyze_fits.h"

namespace fiab::companion {

// Bounds on the fraction failed by t, lower <= upper, both in [0, 1].
using FailedFractionBand = std::function<analysis::Bounds(double t)>;

// A band and how it was found, for the legend.
struct ConfidenceBand {
  FailedFractionBand at;
  std::string label;
};

// The confidence band of a fit on F(t): Fisher bounds for the Weibull and
// lognormal maximum likelihood fits (refitted from `sample`), the
// chi-square (or likelihood-ratio) bounds on theta for the exponential.
// Nothing for rank regression.
std::optional<ConfidenceBand> BandOf(const FitReport& fit, const analysis::Sample& sample,
                                     double confidence);

// A part of a mixture drawn as a curve of its own, with its legend.
struct PartCurve {
  analysis::LifetimeDistribution part;
  std::string label;
};
// The parts of a two-part Weibull fit, each as F of its own: a mixture's
// two subpopulations, the two competing modes, the defective
// subpopulation; none for any other fit.
std::vector<PartCurve> PartCurves(const FitReport& fit);

// Whether every parameter of the fit is a finite number: a chart, with its
// legend, is drawn only of such fits.
bool HasFiniteParameters(const analysis::LifetimeDistribution& fitted);

// The legend's name of a fit: the family and the method.
std::string FitLabel(const FitReport& fit);

// The legend's notes on the fits: the estimates, the ranks, the units.
std::vector<std::string> FitNotes(const AnalysisReport& report,
                                  const analysis::AnalysisRequest& request);

}  // namespace fiab::companion
