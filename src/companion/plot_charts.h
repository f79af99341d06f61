#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "companion/plot_command.h"
#include "companion/plotted_fit.h"
#include "export/chart_model.h"

namespace fiab::companion {

// The chart of one kind for a fit: on Weibull paper the points and the fitted
// line over the whole plot, with its Fisher band for mle; against time the
// estimates and the fitted curve (with the band for F and R under mle).
// `notes` end the legend.
io::Chart PlotChart(ChartKind kind, const PlottedFit& fit, const analysis::AnalysisRequest& request,
                    std::vector<std::string> notes);

// The estimates of f and z from the plot points: between consecutive
// distinct failure times (from 0, F = 0), f = dF / dt and z = f / (1 - F
// before), each at the later time.
std::vector<io::ChartPoint> DensityEstimates(const std::vector<analysis::PlotPoint>& points,
                                             ChartKind kind);

}  // namespace fiab::companion
