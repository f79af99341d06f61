/*
 * Gathers what surrounds the curves of a chart, its band and its notes, and picks the function
 * that draws it. AnalysisChart builds the notes first, since every kind needs them, and the band
 * only for the kinds drawn from the fits.
 */
#include "companion/plot_parts.h"

#include <cassert>

#include "companion/estimate_charts.h"
#include "companion/plot_charts.h"

namespace fiab::companion {

std::optional<ConfidenceBand> PlotBand(const AnalysisReport& report, const io::Input& input,
                                       double confidence) {
  // Also covers a report with no fits, for which front() would be undefined.
  if (report.fits.size() != 1) return std::nullopt;
  return BandOf(report.fits.front(), input.sample, confidence);
}

std::vector<std::string> PlotNotes(const AnalysisReport& report,
                                   const analysis::AnalysisRequest& request, const io::Input& input,
                                   const std::string& input_name) {
  std::vector<std::string> notes = FitNotes(report, request);
  notes.push_back(input_name);
  if (input.lot_sample) notes.push_back(io::DescribeTestEnd(*input.lot_sample));
  return notes;
}

Result<io::Chart> AnalysisChart(ChartKind kind, std::optional<Paper> paper,
                                const AnalysisReport& report, const io::Input& input,
                                const analysis::AnalysisRequest& request,
                                std::optional<double> bandwidth, const std::string& input_name) {
  // Gone in a build with NDEBUG, so callers must rule out the other kinds themselves, as the
  // `plot` command does.
  assert(IsChartOfFits(kind));
  std::vector<std::string> notes = PlotNotes(report, request, input, input_name);
  if (kind == ChartKind::kSurvival || kind == ChartKind::kCumulativeHazard ||
      kind == ChartKind::kHazard) {
    return EstimateChart(kind, report, input.sample, request.confidence, bandwidth,
                         std::move(notes));
  }
  // Computed after the estimate charts have returned, because BandOf may fit the sample again and
  // they take no band from here.
  const std::optional<ConfidenceBand> band = PlotBand(report, input, request.confidence);
  // `paper` counts only for kPaper; when it is empty PlotChart uses the first fit's own.
  if (kind == ChartKind::kPaper && paper) {
    return PaperChart(*paper, report, band, request, std::move(notes));
  }
  return PlotChart(kind, report, band, request, std::move(notes));
}

}  // namespace fiab::companion
