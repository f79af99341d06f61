/*
 * Takes a chart request from fitted sample to finished file, stopping at the first step that
 * fails. RunPlotCommand checks the output name, fits the sample, builds the chart and hands it to
 * WriteChartFile, which renders it in memory before touching the disk. Each failure writes one
 * line to `err` and returns its own exit code, so the order of the steps decides which problem is
 * reported first.
 */
#include "companion/plot_command.h"

#include <ostream>

#include "cairo_charts/chart_file.h"
#include "companion/analyze_fits.h"
#include "companion/exit_codes.h"
#include "companion/plot_parts.h"
#include "companion/result_line.h"
#include "io/output_file.h"

namespace fiab::companion {

namespace {

Result<io::ChartFormat> ChartFormatOf(const PlotOptions& options) {
  const std::optional<io::ChartFormat> format = io::ChartFormatOfName(options.out);
  if (!format) return Refusal{options.out + ": --out se termina cu .svg, .pdf sau .png"};
  return *format;
}

}  // namespace

Status CheckChartFileName(const PlotOptions& options) {
  const Result<io::ChartFormat> format = ChartFormatOf(options);
  if (!format) return format.refusal();
  return {};
}

int RunPlotCommand(const io::Input& input, const PlotOptions& options, std::ostream& out,
                   std::ostream& err) {
  // Checked before the fit, so that a name with an unusable ending is refused without analysing
  // anything.
  if (const Status named = CheckChartFileName(options); !named) {
    err << "fiabilitate-cli: " << named.reason() << '\n';
    return kExitBadInput;
  }
  const Result<AnalysisReport> report = Analyze(input.sample, options.request);
  if (!report) {
    err << "fiabilitate-cli: " << options.input << ": " << report.reason() << '\n';
    return kExitCannotAnalyse;
  }
  const Result<io::Chart> chart = AnalysisChart(options.kind, options.paper, *report, input,
                                                options.request, options.bandwidth, options.input);
  if (!chart) {
    err << "fiabilitate-cli: " << options.input << ": " << chart.reason() << '\n';
    return kExitCannotAnalyse;
  }
  return WriteChartFile(*chart, options, out, err);
}

int WriteChartFile(const io::Chart& chart, const PlotOptions& options, std::ostream& out,
                   std::ostream& err) {
  // Derived again although RunPlotCommand has checked the name, because this function can also be
  // called directly with a ready chart.
  const Result<io::ChartFormat> format = ChartFormatOf(options);
  if (!format) {
    err << "fiabilitate-cli: " << format.reason() << '\n';
    return kExitBadInput;
  }
  const std::string bytes = io::RenderChart(chart, *format, options.width, options.height);
  // No bytes means the drawing failed. Returning before the staging step leaves an existing file
  // of that name as it was.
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
  // The staged output and the line for `out`, such as "a.svg: grafic 800 x 600", are passed on
  // together, and the outcome becomes the exit code.
  return CommitAfterResultLine(*output,
                               options.out + ": grafic " + std::to_string(options.width) + " x " +
                                   std::to_string(options.height),
                               out, err);
}

}  // namespace fiab::companion
