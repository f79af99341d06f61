#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "analysis/estimate.h"
#include "analysis/plot_points.h"
#include "analysis/unit_counts.h"
#include "analysis/weibull_distribution.h"
#include "analysis/weibull_mle.h"
#include "export/input_file.h"

namespace fiab::companion {

// A Weibull fit with what a chart says about it.
struct PlottedFit {
  analysis::WeibullParameters weibull{};
  std::optional<analysis::WeibullMle> mle;  // with --method mle: the Fisher band
  std::vector<analysis::PlotPoint> points;  // with the asked ranks
  std::optional<double> rho;                // the points' correlation, with two times or more
  analysis::UnitCounts counts;
};

// The sample fitted as the request asks (the Weibull distribution; mle, rry
// or rrx), or why it cannot be.
analysis::Estimate<PlottedFit> FitForPlot(const analysis::Sample& sample,
                                          const analysis::AnalysisRequest& request);

// The legend's notes: the estimates, the method and the ranks, the units.
std::vector<std::string> FitNotes(const PlottedFit& fit, const analysis::AnalysisRequest& request);

// The command line's name of a method or of ranks.
std::string MethodName(analysis::FitMethod method);
std::string RanksName(analysis::RankMethod ranks);

}  // namespace fiab::companion
