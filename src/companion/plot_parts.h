#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "base/result.h"
#include "companion/analyze_fits.h"
#include "companion/plot_command.h"
#include "companion/plotted_fit.h"
#include "io/chart_model.h"
#include "io/input_file.h"

namespace fiab::companion {

// The band a plot draws: that of its one fit; with several fits the curves
// speak for themselves and there is none.
std::optional<ConfidenceBand> PlotBand(const AnalysisReport& report, const io::Input& input,
                                       double confidence);

// The notes that end a plot's legend: those of the fits, the input as the
// user named it and, for a lot, where its test end comes from.
std::vector<std::string> PlotNotes(const AnalysisReport& report,
                                   const analysis::AnalysisRequest& request, const io::Input& input,
                                   const std::string& input_name);

// The chart of `kind` (one of IsChartOfFits) for an analysis of `input`, as
// `plot` draws it: z, survival and H
// from the sample's own estimates with the fits beside them, the others
// from the fits and the plot points, a paper as `paper` asks (by default the
// fit's own).
Result<io::Chart> AnalysisChart(ChartKind kind, std::optional<Paper> paper,
                                const AnalysisReport& report, const io::Input& input,
                                const analysis::AnalysisRequest& request,
                                std::optional<double> bandwidth, const std::string& input_name);

}  // namespace fiab::companion
