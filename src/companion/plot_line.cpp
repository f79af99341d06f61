#include <array>
#include <memory>
#include <ostream>

#include "companion/analysis_options.h"
#include "companion/command_lines.h"
#include "companion/exit_codes.h"
#include "companion/option_rows.h"
#include "companion/plot_command.h"
#include "companion/repairable_command.h"

namespace fiab::companion {
namespace {

// The page's sides, in pixels or points.
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 8000;

struct PlotLineOptions {
  AnalysisOptions analysis;
  PlotOptions plot;
};

int RunPlotLine(const Folder& folder, PlotLineOptions& options, std::ostream& out,
                std::ostream& err) {
  const AnalysisOptions& analysis = options.analysis;
  options.plot.input = analysis.input;
  options.plot.request = analysis.request;
  if (options.plot.paper && options.plot.kind != ChartKind::kPaper) {
    err << "fiabilitate-cli: --paper se da numai cu --kind paper\n";
    return kExitBadInput;
  }
  if (IsRepairableChart(options.plot.kind)) return RunRepairablePlot(options.plot, out, err);
  const Result<io::Input> input = ReadAnalysisInput(folder, analysis);
  if (!input) {
    err << input.reason() << '\n';
    return kExitBadInput;
  }
  options.plot.request = RequestForInput(analysis, *input);
  return RunPlotCommand(*input, options.plot, out, err);
}

}  // namespace

Command PlotCommandLine() {
  const auto options = std::make_shared<PlotLineOptions>();
  PlotOptions& plot = options->plot;
  return Command{
      .name = "plot",
      .summary =
          "hartii de probabilitate, pp, qq, F, R, f, z sau MCF, Crow-AMSAA ca SVG, PDF sau PNG",
      .description = "Un grafic SVG, PDF sau PNG, dupa terminatia lui FISIER.",
      .operands = {FileOperand("INTRARE", options->analysis.input)},
      .options = JoinedRows(
          {
              Required(FileRow("--out", "FISIER", plot.out, ".svg, .pdf sau .png")),
              ChoiceRow("--kind", kChartKinds, plot.kind,
                        "hartie Weibull (implicit), paper: hartia din --paper, pp, qq, F, R, f, "
                        "z, survival, H; mcf, crow-amsaa: sisteme reparabile"),
              ChoiceRow("--paper", kPapers, plot.paper,
                        "hartia de probabilitate a lui --kind paper (implicit a distributiei "
                        "estimate)"),
              ValueRow("--bandwidth", "B", plot.bandwidth, ParseTimeOption,
                       "latimea de banda a lui z(t) netezit (implicit regula lui Silverman)"),
              ValueRow("--width", "L", plot.width, WholeBetween(kSmallestSide, kLargestSide),
                       "latimea: pixeli pentru PNG, puncte altfel (implicit 800)"),
              ValueRow("--height", "H", plot.height, WholeBetween(kSmallestSide, kLargestSide),
                       "inaltimea: pixeli pentru PNG, puncte altfel (implicit 600)"),
          },
          AnalysisOptionRows(options->analysis)),
      .run = [options](const Folder& folder, std::ostream& out,
                       std::ostream& err) { return RunPlotLine(folder, *options, out, err); },
  };
}

}  // namespace fiab::companion
