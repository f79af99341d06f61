/*
 * Draws one chart of an accelerated test into a file. Control runs through checks that each end
 * with one line on `err` and an exit code: the file name's format, the read and fit shared with
 * `alt`, the chart, the drawing. The output file comes last, staged first and then committed
 * together with the result line.
 */
#include "companion/alt_plot.h"

#include <ostream>

#include "companion/alt_charts.h"
#include "companion/exit_codes.h"
#include "companion/result_line.h"
#include "cairo_charts/chart_file.h"
#include "io/output_file.h"

namespace fiab::companion {

int RunAltPlot(const AltOptions& options, AltChart kind, const std::string& out_file, int width,
               int height, std::ostream& out, std::ostream& err) {
  // The format comes from the output name alone, so a wrong ending is refused before any input is
  // read.
  const std::optional<io::ChartFormat> format = io::ChartFormatOfName(out_file);
  if (!format) {
    err << out_file << ": --out se termina cu .svg, .pdf sau .png\n";
    return kExitBadInput;
  }
  std::variant<AltFitted, int> fitted = ReadAndFitAlt(options, err);
  if (const int* code = std::get_if<int>(&fitted)) return *code;
  const AltFitted& data = std::get<AltFitted>(fitted);
  // The life-stress chart needs the fit alone; the paper chart also needs the groups for their
  // plot points, and uses neither the use stresses nor the confidence.
  const Result<io::Chart> chart =
      kind == AltChart::kLifeStress
          ? LifeStressChart(data.fit, options.use_stresses, options.confidence)
          : StressPaperChart(data.fit, data.groups);
  if (!chart) {
    err << options.input << ": " << chart.reason() << '\n';
    return kExitCannotAnalyse;
  }
  const std::string bytes = io::RenderChart(*chart, *format, width, height);
  // An empty string is how a failed drawing shows itself here, and it must not reach the staging
  // step.
  if (bytes.empty()) {
    err << out_file << ": graficul nu a putut fi desenat\n";
    return kExitBadInput;
  }
  Result<io::PendingOutput> output = io::StageOutputFile(out_file, bytes, io::Overwrite::kReplace);
  if (!output) {
    err << output.reason() << '\n';
    return kExitBadInput;
  }
  return CommitAfterResultLine(
      *output, out_file + ": grafic " + std::to_string(width) + " x " + std::to_string(height), out,
      err);
}

}  // namespace fiab::companion
