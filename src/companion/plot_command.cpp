#include "companion/plot_command.h"

#include <ostream>

#include "companion/analyze_fits.h"
#include "companion/estimate_charts.h"
#include "companion/exit_codes.h"
#include "companion/plot_charts.h"
#include "companion/plotted_fit.h"
#include "companion/result_line.h"
#include "io/chart_file.h"
#include "io/output_file.h"

namespace fiab::companion {

int RunPlotCommand(const io::Input& input, const PlotOptions& options, std::ostream& out,
                   std::ostream& err) {
  const std::optional<io::ChartFormat> format = io::ChartFormatOfName(options.out);
  if (!format) {
    err << "fiabilitate-cli: " << options.out << ": --out se termina cu .svg, .pdf sau .png\n";
    return kExitBadInput;
  }
  const Result<AnalysisReport> report = Analyze(input.sample, options.request);
  if (!report) {
    err << "fiabilitate-cli: " << options.input << ": " << report.reason() << '\n';
    return kExitCannotAnalyse;
  }
  // A band for a chart of one fit; with several the curves speak for themselves.
  const std::optional<ConfidenceBand> band =
      report->fits.size() == 1
          ? BandOf(report->fits.front(), input.sample, options.request.confidence)
          : std::nullopt;
  std::vector<std::string> notes = FitNotes(*report, options.request);
  notes.push_back(options.input);
  if (input.lot_sample) notes.push_back(io::DescribeTestEnd(*input.lot_sample));
  const bool of_estimate = options.kind == ChartKind::kSurvival ||
                           options.kind == ChartKind::kCumulativeHazard ||
                           options.kind == ChartKind::kHazard;
  const Result<io::Chart> chart =
      of_estimate ? EstimateChart(options.kind, *report, input.sample, options.request.confidence,
                                  options.bandwidth, std::move(notes))
                  : PlotChart(options.kind, *report, band, options.request, std::move(notes));
  if (!chart) {
    err << "fiabilitate-cli: " << options.input << ": " << chart.reason() << '\n';
    return kExitCannotAnalyse;
  }
  const std::string bytes = io::RenderChart(*chart, *format, options.width, options.height);
  if (bytes.empty()) {
    err << "fiabilitate-cli: " << options.out << ": graficul nu a putut fi desenat\n";
    return kExitBadInput;
  }
  Result<io::PendingOutput> output =
      io::StageOutputFile(options.out, bytes, io::Overwrite::kReplace);
  if (!output) {
    err << "fiabilitate-cli: " << output.reason() << '\n';
    return kExitBadInput;
  }
  return CommitAfterResultLine(*output,
                               options.out + ": grafic " + std::to_string(options.width) + " x " +
                                   std::to_string(options.height),
                               out, err);
}

}  // namespace fiab::companion
