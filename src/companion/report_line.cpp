/*
 * Describes the report command to the command-line parser, with the lot file as operand, and
 * passes the parsed options to RunReportCommand.
 */
#include <memory>

#include "companion/analyze_names.h"
#include "companion/command_lines.h"
#include "companion/option_rows.h"
#include "companion/report_command.h"

namespace fiab::companion {

Command ReportCommandLine() {
  // The run closure shares ownership, so the fields the rows are built on remain after this
  // function returns.
  const auto options = std::make_shared<ReportOptions>();
  return Command{
      .name = "report",
      .summary = "raportul programului pentru un lot, rand cu rand",
      .description =
          "Raportul pe care programul il tipareste pentru lotul LOT dupa revizuire, de la\n"
          "primul rand pana la ultimul rezultat, fara randurile de asteptare.",
      .operands = {FileOperand("LOT", options->lot)},
      .options =
          {
              Required(ValueRow("--R", "r", options->typed_r, ParseTypedWord,
                                "nivelul de fiabilitate pentru cuantila, asa cum s-ar tasta")),
              Named(ChoiceRow("--estimation", kEstimations, options->estimation,
                              "raspunsul la intrebarea revizuirii (implicit cel din lot)")),
          },
      .run = [options](const Folder& folder, std::ostream& out,
                       std::ostream& err) { return RunReportCommand(folder, *options, out, err); },
  };
}

}  // namespace fiab::companion
