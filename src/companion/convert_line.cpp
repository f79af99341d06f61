#include <memory>

#include "companion/analyze_names.h"
#include "companion/command_lines.h"
#include "companion/convert_command.h"
#include "companion/option_rows.h"

namespace fiab::companion {

Command ConvertCommandLine() {
  const auto options = std::make_shared<ConvertOptions>();
  Command command;
  command.name = "convert";
  command.summary = "CSV in lot sau lot in CSV";
  command.description =
      "CSV in fisier lot sau fisier lot in CSV, dupa nume. Un lot tine cel mult 200\n"
      "de timpi sau intervale intregi intre 1 si 32767.";
  command.operands = {FileOperand("IN", options->in), FileOperand("OUT", options->out)};
  command.options = {
      Named(ChoiceRow("--estimation", kEstimations, options->estimation,
                      "estimarea lotului nou (implicit n)")),
      Named(ValueRow("--test-end", "T", options->test_end, ParseTimeOption,
                     "unde sunt suspendate componentele nedefectate ale lotului")),
      Named(FlagRow("--force", options->overwrite, io::Overwrite::kReplace,
                    "inlocuieste OUT daca exista")),
  };
  command.run = [options](const Folder& folder, std::ostream& out, std::ostream& err) {
    return RunConvertCommand(folder, *options, out, err);
  };
  return command;
}

}  // namespace fiab::companion
