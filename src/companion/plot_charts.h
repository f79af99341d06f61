#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "analysis/plot_points.h"
#include "base/result.h"
#include "companion/analyze_fits.h"
#include "companion/plot_command.h"
#include "companion/plotted_fit.h"
#include "io/chart_model.h"

namespace fiab::companion {

// The chart of one kind for the fits of an analysis: on a probability paper
// (kWeibullPaper, or kPaper: the first fit's own paper) the points and each
// fitted curve over the whole plot; against time the estimates and the
// fitted curves; pp and qq as FitCheckChart draws them. The band, when
// given, is drawn on the papers and on the F and R charts. `notes` end the legend. Refused,
// saying why, when a fit has a parameter that is not finite or the values
// do not fit on an axis (see io::LogTimeAxis, io::LinearAxis): no chart is
// drawn with an axis, a label or a curve made of values it cannot show.
Result<io::Chart> PlotChart(ChartKind kind, const AnalysisReport& report,
                            const std::optional<ConfidenceBand>& band,
                            const analysis::AnalysisRequest& request,
                            std::vector<std::string> notes);

// The chart of kPaper on the paper asked for, as PlotChart draws it.
Result<io::Chart> PaperChart(Paper paper, const AnalysisReport& report,
                             const std::optional<ConfidenceBand>& band,
                             const analysis::AnalysisRequest& request,
                             std::vector<std::string> notes);

// The estimates of f and z from the plot points: between consecutive
// distinct failure times (from 0, F = 0), f = dF / dt and z = f / (1 - F
// before), each at the later time.
std::vector<io::ChartPoint> DensityEstimates(const analysis::PlotPointList& points, ChartKind kind);

}  // namespace fiab::companion
