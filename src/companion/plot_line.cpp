/*
 * Declares the `plot` command line and sends the parsed options to one of three ways of drawing.
 * PlotCommandLine ties each option row to a field of a shared PlotLineOptions, and RunPlotLine
 * later reads those fields. Repairable systems and tests at several stresses leave for their own
 * commands before any input is read here; what remains is read, given a request that suits it, and
 * passed to RunPlotCommand.
 */
#include <array>
#include <memory>
#include <optional>
#include <ostream>

#include "companion/alt_choices.h"
#include "companion/alt_plot.h"
#include "companion/analysis_options.h"
#include "companion/command_lines.h"
#include "companion/exit_codes.h"
#include "companion/option_rows.h"
#include "companion/plot_chart_rows.h"
#include "companion/plot_command.h"
#include "companion/repairable_command.h"

namespace fiab::companion {
namespace {

// The page's sides, in pixels or points.
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 8000;

// Filled in two stages: the option rows write the parsed values, then RunPlotLine copies the
// shared ones (input, request, confidence) from `analysis` into `plot` and `alt`.
struct PlotLineOptions {
  AnalysisOptions analysis;
  PlotOptions plot;
  AltOptions alt;  // with --model: a test at several stresses
  // Kept apart from `alt.model` because its being empty is what tells that --model was not given.
  std::optional<analysis::StressModel> stress_model;
};

int RunPlotLine(const Folder& folder, PlotLineOptions& options, std::ostream& out,
                std::ostream& err) {
  const AnalysisOptions& analysis = options.analysis;
  options.plot.input = analysis.input;
  // This copy serves the branches that return before the input is read; the path of fits replaces
  // it further down.
  options.plot.request = analysis.request;
  if (const Status paper = CheckPaperKind(options.plot); !paper) {
    err << "fiabilitate-cli: " << paper.reason() << '\n';
    return kExitBadInput;
  }
  // Decided by the kind alone and ahead of --model, so mcf and crow-amsaa go this way first.
  if (IsRepairableChart(options.plot.kind)) return RunRepairablePlot(options.plot, out, err);
  if (options.stress_model) {
    options.alt.input = analysis.input;
    options.alt.model = *options.stress_model;
    options.alt.confidence = analysis.request.confidence;
    // Only an explicit life-stress asks for life against stress; the default kind, weibull, gives
    // the stress paper.
    const AltChart chart = options.plot.kind == ChartKind::kLifeStress ? AltChart::kLifeStress
                                                                       : AltChart::kStressPaper;
    return RunAltPlot(options.alt, chart, options.plot.out, options.plot.width, options.plot.height,
                      out, err);
  }
  // Reached only without --model. Past this check the kind satisfies IsChartOfFits, which
  // AnalysisChart asserts.
  if (options.plot.kind == ChartKind::kLifeStress) {
    err << "--kind life-stress cere --model (un test la mai multe trepte de stres)\n";
    return kExitBadInput;
  }
  const Result<io::Input> input = ReadAnalysisInput(folder, analysis);
  if (!input) {
    err << input.reason() << '\n';
    return kExitBadInput;
  }
  // The request can depend on what was read, so it is formed only now, from the options and the
  // input together.
  options.plot.request = RequestForInput(analysis, *input);
  return RunPlotCommand(*input, options.plot, out, err);
}

}  // namespace

Command PlotCommandLine() {
  // The options must outlive this call, since the returned Command is parsed and run later. The
  // copy of the pointer captured by `.run` keeps them alive, and `plot` is only a reference into
  // them.
  const auto options = std::make_shared<PlotLineOptions>();
  PlotOptions& plot = options->plot;
  return Command{
      .name = "plot",
      .summary =
          "hartii de probabilitate, pp, qq, F, R, f, z sau MCF, Crow-AMSAA ca SVG, PDF sau PNG",
      .description = "Un grafic SVG, PDF sau PNG, dupa terminatia lui FISIER.",
      .operands = {FileOperand("INTRARE", options->analysis.input)},
      .options = JoinedRows(
          JoinedRows({Required(FileRow("--out", "FISIER", plot.out, ".svg, .pdf sau .png"))},
                     PlotChartRows(plot)),
          JoinedRows(
              {
                  ValueRow("--width", "L", plot.width, WholeBetween(kSmallestSide, kLargestSide),
                           "latimea: pixeli pentru PNG, puncte altfel (implicit 800)"),
                  ChoiceRow("--model", kStressModelChoices, options->stress_model,
                            "test accelerat: legea viata-stres (intrare cu coloana stress)"),
                  ChoiceRow("--life", kAltLifeChoices, options->alt.life,
                            "test accelerat: legea duratei de viata (implicit weibull)"),
                  ValueRow("--use", "S", options->alt.use_stresses, ParseStressOption,
                           "test accelerat: un stres de utilizare pe grafic"),
                  ValueRow("--height", "H", plot.height, WholeBetween(kSmallestSide, kLargestSide),
                           "inaltimea: pixeli pentru PNG, puncte altfel (implicit 600)"),
              },
              AnalysisOptionRows(options->analysis))),
      .run = [options](const Folder& folder, std::ostream& out,
                       std::ostream& err) { return RunPlotLine(folder, *options, out, err); },
  };
}

}  // namespace fiab::companion
