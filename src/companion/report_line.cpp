#include <memory>

#include "companion/analyze_names.h"
#include "companion/command_lines.h"
#include "companion/option_rows.h"
#include "companion/report_command.h"

namespace fiab::companion {

Command ReportCommandLine() {
  const auto options = std::make_shared<ReportOptions>();
  Command command;
  command.name = "report";
  command.summary = "raportul programului pentru un lot, rand cu rand";
  command.description =
      "Raportul pe care programul il tipareste pentru lotul LOT dupa revizuire, de la\n"
      "primul rand pana la ultimul rezultat, fara randurile de asteptare.";
  command.operands = {FileOperand("LOT", options->lot)};
  command.options = {
      Required(ValueRow("--R", "r", options->typed_r, ParseTypedWord,
                        "nivelul de fiabilitate pentru cuantila, asa cum s-ar tasta")),
      Named(ChoiceRow("--estimation", kEstimations, options->estimation,
                      "raspunsul la intrebarea revizuirii (implicit cel din lot)")),
  };
  command.run = [options](const Folder& folder, std::ostream& out, std::ostream& err) {
    return RunReportCommand(folder, *options, out, err);
  };
  return command;
}

}  // namespace fiab::companion
