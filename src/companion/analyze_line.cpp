#include <memory>
#include <ostream>
#include <utility>

#include "companion/analysis_options.h"
#include "companion/analyze_command.h"
#include "companion/command_lines.h"
#include "companion/exit_codes.h"
#include "companion/option_rows.h"

namespace fiab::companion {
namespace {

struct AnalyzeLineOptions {
  AnalysisOptions analysis;
  OutputForm form = OutputForm::kTable;
};

int RunAnalyzeLine(const Folder& folder, const AnalyzeLineOptions& options, std::ostream& out,
                   std::ostream& err) {
  Result<io::Input> input = ReadAnalysisInput(folder, options.analysis);
  if (!input) {
    err << input.reason() << '\n';
    return kExitBadInput;
  }
  const AnalyzeInputInfo info = InfoOfInput(options.analysis, *input);
  const analysis::AnalysisRequest request = RequestForInput(options.analysis, *input);
  return RunAnalyzeCommand(std::move(input->sample), request, info, options.form, out, err);
}

}  // namespace

Command AnalyzeCommandLine() {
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
                            }),
      .run = [options](const Folder& folder, std::ostream& out,
                       std::ostream& err) { return RunAnalyzeLine(folder, *options, out, err); },
  };
}

}  // namespace fiab::companion
