/*
 * Describes the convert command: its operands and option rows store what was typed in one
 * ConvertOptions, and `run` passes that to RunConvertCommand. The words must therefore be read
 * before `run` is called.
 */
#include <memory>

#include "companion/analyze_names.h"
#include "companion/command_lines.h"
#include "companion/convert_command.h"
#include "companion/option_rows.h"

namespace fiab::companion {

Command ConvertCommandLine() {
  // Shared because the rows write into its fields after this function has returned. The copy
  // captured by `run` keeps it alive, so the rows must not be used once that closure is gone.
  const auto options = std::make_shared<ConvertOptions>();
  return Command{
      .name = "convert",
      .summary = "CSV in lot sau lot in CSV",
      .description =
          "CSV in fisier lot sau fisier lot in CSV, dupa nume. Un lot tine cel mult 200\n"
          "de timpi sau intervale intregi intre 1 si 32767.",
      .operands = {FileOperand("IN", options->in), FileOperand("OUT", options->out)},
      .options =
          {
              Named(ChoiceRow("--estimation", kEstimations, options->estimation,
                              "estimarea lotului nou (implicit n)")),
              Named(ValueRow("--test-end", "T", options->test_end, ParseTimeOption,
                             "unde sunt suspendate componentele nedefectate ale lotului")),
              Named(FlagRow("--force", options->overwrite, io::Overwrite::kReplace,
                            "inlocuieste OUT daca exista")),
          },
      .run = [options](const Folder& folder, std::ostream& out,
                       std::ostream& err) { return RunConvertCommand(folder, *options, out, err); },
  };
}

}  // namespace fiab::companion
