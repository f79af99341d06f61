/*
 * Describes the repairable command to the command-line parser: its texts, its one operand, its
 * options and the function to run. The operand and option rows are built on the fields of one
 * shared options object, and the run function reads the same object once parsing has filled it.
 */
#include <memory>
#include <ostream>

#include "companion/analyze_command.h"
#include "companion/command_lines.h"
#include "companion/option_rows.h"
#include "companion/repairable_command.h"

namespace fiab::companion {
namespace {

struct RepairableLineOptions {
  // The default confidence comes from RepairableOptions and is repeated in the help text of
  // --confidence, so the two must change together.
  RepairableOptions repairable;
  OutputForm form = OutputForm::kTable;
};

}  // namespace

Command RepairableCommandLine() {
  // The run closure keeps a share of this object, so the fields the rows refer to outlive this
  // function.
  const auto options = std::make_shared<RepairableLineOptions>();
  return Command{
      .name = "repairable",
      .summary = "sisteme reparabile: MCF, procesul putere (Crow-AMSAA), teste de tendinta",
      .description =
          "Functia medie cumulata a lui Nelson cu limitele ei, procesul putere prin\n"
          "verosimilitate maxima peste toate sistemele si testele de tendinta Laplace si\n"
          "MIL-HDBK-189, pentru un CSV system,time,event (F defectare, E sfarsitul\n"
          "observarii; un sistem fara rand E se opreste la ultima defectare).",
      .operands = {FileOperand("INTRARE", options->repairable.input)},
      .options =
          {
              ValueRow("--confidence", "C", options->repairable.confidence, RealBetween(0, 1),
                       "nivelul de incredere bilateral (implicit 0.9)"),
              Named(FlagRow("--json", options->form, OutputForm::kJson,
                            "un obiect JSON in locul tabelului")),
          },
      .run =
          [options](const Folder&, std::ostream& out, std::ostream& err) {
            return RunRepairableCommand(options->repairable, options->form, out, err);
          },
  };
}

}  // namespace fiab::companion
