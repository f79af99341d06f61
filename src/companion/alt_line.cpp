/*
 * Describes the `alt` command to the command-line parser: its operand, its options and what to
 * run. Parsed values land in one shared AltOptions, which the run step then reads, so parsing has
 * to be finished before it is called.
 */
#include <memory>
#include <ostream>

#include "companion/alt_choices.h"
#include "companion/alt_command.h"
#include "companion/command_lines.h"
#include "companion/option_rows.h"

namespace fiab::companion {
Command AltCommandLine() {
  // Held by a shared pointer because the Command outlives this function: the copy captured by
  // `run` keeps alive the object whose fields the rows below are given.
  const auto options = std::make_shared<AltOptions>();
  return Command{
      .name = "alt",
      .summary = "test accelerat: modelul viata-stres cu forma comuna",
      .description =
          "Un model de viata accelerata din unitati incercate la mai multe trepte de stres\n"
          "(CSV time,state[,count][,entry],stress sau start,end,count,stress), prin\n"
          "verosimilitate maxima.",
      .operands = {FileOperand("INTRARE", options->input)},
      .options =
          {
              Required(
                  ChoiceRow("--model", kStressModelChoices, options->model, "legea viata-stres")),
              Required(
                  ChoiceRow("--life", kAltLifeChoices, options->life, "legea duratei de viata")),
              ValueRow("--use", "S", options->use_stresses, ParseStressOption,
                       "un stres de utilizare: L, durate B si R(T) acolo"),
              ValueRow("--confidence", "C", options->confidence, RealBetween(0, 1),
                       "nivelul de incredere bilateral (implicit 0.90)"),
              ValueRow("--at", "T", options->reliability_times, ParseTimeOption,
                       "R(T) la fiecare stres de utilizare"),
              ValueRow("--b", "P", options->b_life_percents, RealBetween(0, 100),
                       "durata B la P la suta (implicit 10)"),
              Named(FlagRow("--json", options->form, OutputForm::kJson,
                            "un obiect JSON in locul tabelului")),
          },
      .run = [options](const Folder&, std::ostream& out,
                       std::ostream& err) { return RunAltCommand(*options, out, err); },
  };
}

}  // namespace fiab::companion
