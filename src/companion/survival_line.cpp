/*
 * Describes the survival command for the command line and ties its operand and options to a
 * function that reads the input and hands the sample on for estimation. The option rows and the
 * run function share one options object, which must hold the parsed values before run is called,
 * since run itself receives only the folder and the two streams. Input that cannot be read ends
 * the run before any estimate is made.
 */
#include <memory>
#include <ostream>

#include "companion/analysis_options.h"
#include "companion/analyze_names.h"
#include "companion/command_lines.h"
#include "companion/exit_codes.h"
#include "companion/option_rows.h"
#include "companion/survival_command.h"

namespace fiab::companion {
namespace {

struct SurvivalLineOptions {
  AnalysisOptions analysis;
  OutputForm form = OutputForm::kTable;
};

int RunSurvivalLine(const Folder& folder, const SurvivalLineOptions& options, std::ostream& out,
                    std::ostream& err) {
  const Result<io::Input> input = ReadAnalysisInput(folder, options.analysis);
  // A failed read puts its reason on err and leaves out untouched, so the estimation below can
  // rely on a sample being there.
  if (!input) {
    err << input.reason() << '\n';
    return kExitBadInput;
  }
  return RunSurvivalCommand(input->sample, options.analysis.request.confidence,
                            InfoOfInput(options.analysis, *input), options.form, out, err);
}

}  // namespace

Command SurvivalCommandLine() {
  // The rows are built on fields of this object and run reads it after this function has returned,
  // so it lives on the heap and the lambda's copy of the pointer keeps it alive.
  const auto options = std::make_shared<SurvivalLineOptions>();
  AnalysisOptions& analysis = options->analysis;
  return Command{
      .name = "survival",
      .summary = "estimari neparametrice: Kaplan-Meier, Nelson-Aalen, Turnbull",
      .description =
          "Kaplan-Meier si Nelson-Aalen cu limite pentru defectari la timp cunoscut si\n"
          "suspendari; estimarea Turnbull pentru date cu intervale. Cu intrare\n"
          "intarziata (coloana entry) o unitate este la risc numai dupa intrarea ei.",
      .operands = {FileOperand("INTRARE", analysis.input)},
      .options =
          {
              Named(ValueRow("--confidence", "C", analysis.request.confidence, RealBetween(0, 1),
                             "nivelul de incredere bilateral (implicit 0.90)")),
              Named(FlagRow("--json", options->form, OutputForm::kJson,
                            "un obiect JSON in locul tabelului")),
              ValueRow("--test-end", "T", analysis.test_end, ParseTimeOption,
                       "sfarsitul testului pentru un lot (implicit ultima defectare)"),
              ChoiceRow("--format", kInputFormats, analysis.format,
                        "felul intrarii, peste regula numelui"),
          },
      .run = [options](const Folder& folder, std::ostream& out,
                       std::ostream& err) { return RunSurvivalLine(folder, *options, out, err); },
  };
}

}  // namespace fiab::companion
