/*
 * Defines the analyze command and runs it. The option rows write the parsed values into one shared
 * options object, which the run callback reads afterwards. From there a plain line reads its input
 * and makes one analysis, while --by-mode reads a CSV with a mode column and fits each mode. Input
 * that cannot be used ends with a message on the error stream and kExitBadInput.
 */
#include <exception>
#include <memory>
#include <ostream>
#include <utility>

#include "companion/analysis_options.h"
#include "companion/analyze_command.h"
#include "companion/by_mode_command.h"
#include "companion/command_lines.h"
#include "companion/exit_codes.h"
#include "companion/option_rows.h"
#include "io/mode_csv.h"
#include "io/whole_text.h"

namespace fiab::companion {
namespace {

// The initial values are what a command line without --json and --by-mode means.
struct AnalyzeLineOptions {
  AnalysisOptions analysis;
  OutputForm form = OutputForm::kTable;
  bool by_mode = false;
};

// --by-mode: the `mode` column of a CSV, one fit of the requested family by
// the requested method per mode. Not `all`: its output is a list of fits
// by AICc, and a mode's place holds one fit.
int RunByModeLine(const AnalyzeLineOptions& options, std::ostream& out, std::ostream& err) {
  const AnalysisOptions& analysis = options.analysis;
  // Both refusals come before the file's text is read, so a wrong combination of options is
  // reported first, whatever the file holds.
  if (!io::IsCsvInput(analysis.input, analysis.format)) {
    err << analysis.input
        << ": un fisier lot nu are coloane: --by-mode cere un CSV cu "
           "coloana mode\n";
    return kExitBadInput;
  }
  if (analysis.request.distribution == analysis::Distribution::kAll) {
    err << "--by-mode estimeaza aceeasi distributie pe fiecare mod: alegeti una, nu "
           "--distribution all\n";
    return kExitBadInput;
  }
  const Result<io::WholeText> text = io::ReadWholeText(analysis.input);
  if (!text) {
    err << text.reason() << '\n';
    return kExitBadInput;
  }
  const Result<analysis::ModedSample> sample = io::ReadModeCsv(text->view(), analysis.input);
  if (!sample) {
    err << sample.reason() << '\n';
    return kExitBadInput;
  }
  // Only the name is filled in; the other fields keep the defaults of AnalyzeInputInfo.
  AnalyzeInputInfo info;
  info.name = analysis.input;
  // An exception from the fits becomes a message with the input's name and kExitCannotAnalyse,
  // which tells a failed computation apart from unusable input.
  try {
    return RunByModeCommand(*sample, analysis.request, info, options.form, out, err);
  } catch (const std::exception& failure) {
    err << info.name << ": " << kNumericalFailure << " (" << failure.what() << ")\n";
    return kExitCannotAnalyse;
  }
}

int RunAnalyzeLine(const Folder& folder, const AnalyzeLineOptions& options, std::ostream& out,
                   std::ostream& err) {
  if (options.by_mode) return RunByModeLine(options, out, err);
  Result<io::Input> input = ReadAnalysisInput(folder, options.analysis);
  if (!input) {
    err << input.reason() << '\n';
    return kExitBadInput;
  }
  // The info and the request are both taken from the input before its sample is moved out below;
  // keep that order.
  const AnalyzeInputInfo info = InfoOfInput(options.analysis, *input);
  const analysis::AnalysisRequest request = RequestForInput(options.analysis, *input);
  return RunAnalyzeCommand(std::move(input->sample), request, info, options.form, out, err);
}

}  // namespace

Command AnalyzeCommandLine() {
  // The rows refer to fields of this object and the callback holds a shared pointer to it, so it
  // outlives this function. Each call makes its own object, and two commands do not share values.
  const auto options = std::make_shared<AnalyzeLineOptions>();
  return Command{
      .name = "analyze",
      .summary = "estimari Weibull, exponentiala, lognormala cu limite de incredere",
      .description = "Estimari cu metodele de azi langa estimarea istorica a programului.",
      .operands = {FileOperand("INTRARE", options->analysis.input)},
      .options = JoinedRows(AnalysisOptionRows(options->analysis),
                            {
                                Named(FlagRow("--json", options->form, OutputForm::kJson,
                                              "un obiect JSON in locul tabelului")),
                                Named(FlagRow("--by-mode", options->by_mode, true,
                                              "o estimare pe fiecare mod de defectare "
                                              "(coloana mode) si sistemul")),
                            }),
      .run = [options](const Folder& folder, std::ostream& out,
                       std::ostream& err) { return RunAnalyzeLine(folder, *options, out, err); },
  };
}

}  // namespace fiab::companion
