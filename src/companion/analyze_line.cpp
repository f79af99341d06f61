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

}  // namespace

Command AnalyzeCommandLine() {
  const auto options = std::make_shared<AnalyzeLineOptions>();
  Command command;
  command.name = "analyze";
  command.summary = "estimari Weibull, exponentiala, lognormala cu limite de incredere";
  command.description = "Estimari cu metodele de azi langa estimarea istorica a programului.";
  command.operands = {FileOperand("INTRARE", options->analysis.input)};
  command.options = AnalysisOptionRows(options->analysis);
  command.options.push_back(Named(
      FlagRow("--json", options->form, OutputForm::kJson, "un obiect JSON in locul tabelului")));
  command.run = [options](const Folder& folder, std::ostream& out, std::ostream& err) {
    Result<io::Input> input = ReadAnalysisInput(folder, options->analysis);
    if (!input) {
      err << input.reason() << '\n';
      return kExitBadInput;
    }
    const AnalyzeInputInfo info = InfoOfInput(options->analysis, *input);
    return RunAnalyzeCommand(std::move(input->sample), options->analysis.request, info,
                             options->form, out, err);
  };
  return command;
}

}  // namespace fiab::companion
