/*
 * Runs the accelerated life test from its CSV to the printed result. Reading and fitting end in a
 * variant holding either the stress groups with their fit or an exit code, so the table, JSON and
 * chart outputs share one path and one set of error lines. The answers at the use stresses are
 * also computed here, once for both text writers.
 */
#include "companion/alt_command.h"

#include <ostream>

#include "companion/exit_codes.h"
#include "io/input_file.h"
#include "io/stress_csv.h"
#include "io/whole_text.h"

namespace fiab::companion {

const char* StressModelName(analysis::StressModel model) {
  // In the order the enum declares its values.
  static constexpr const char* kNames[] = {"arrhenius", "eyring", "power", "exponential"};
  return kNames[static_cast<int>(model)];
}

const char* AltLifeName(analysis::AltLife life) {
  static constexpr const char* kNames[] = {"weibull", "lognormal", "exponential"};
  return kNames[static_cast<int>(life)];
}

std::vector<AltUseResult> AltUseResults(const analysis::AltFit& fit, const AltOptions& options) {
  std::vector<AltUseResult> results;
  for (const double stress : options.use_stresses) {
    AltUseResult result{stress, analysis::LifeAtStress(fit, stress, options.confidence), {}, {}};
    for (const double percent : options.b_life_percents) {
      // The percent becomes a fraction for the call, 10 giving 0.10, while the pair keeps 10 for
      // the writers to show.
      result.b_lives.emplace_back(
          percent, analysis::BLifeAtStress(fit, stress, percent / 100, options.confidence));
    }
    for (const double t : options.reliability_times) {
      result.reliability.emplace_back(
          t, analysis::ReliabilityAtStress(fit, stress, t, options.confidence));
    }
    results.push_back(std::move(result));
  }
  return results;
}

std::variant<AltFitted, int> ReadAndFitAlt(const AltOptions& options, std::ostream& err) {
  // Settled before the file is opened: an input without columns could not say which stress a unit
  // was tested at.
  if (!io::IsCsvInput(options.input, io::InputFormat::kByName)) {
    err << options.input << ": un fisier lot nu are coloane: alt cere un CSV cu coloana stress\n";
    return kExitBadInput;
  }
  const Result<io::WholeText> text = io::ReadWholeText(options.input);
  if (!text) {
    err << text.reason() << '\n';
    return kExitBadInput;
  }
  Result<std::vector<analysis::StressGroup>> groups =
      io::ReadStressCsv(text->view(), options.input);
  if (!groups) {
    err << groups.reason() << '\n';
    return kExitBadInput;
  }
  Result<analysis::AltFit> fit = analysis::FitAlt(*groups, options.model, options.life);
  if (!fit) {
    // The fit is given groups and no file name, so the input's name is put in front of its reason;
    // the reader's refusals above are printed as they come.
    err << options.input << ": " << fit.reason() << '\n';
    return kExitCannotAnalyse;
  }
  return AltFitted{std::move(*groups), std::move(*fit)};
}

int RunAltCommand(const AltOptions& options, std::ostream& out, std::ostream& err) {
  std::variant<AltFitted, int> fitted = ReadAndFitAlt(options, err);
  // The error line is already on `err`, so the code passes straight through and `out` stays empty.
  if (const int* code = std::get_if<int>(&fitted)) return *code;
  const analysis::AltFit* fit = &std::get<AltFitted>(fitted).fit;
  if (options.form == OutputForm::kJson) {
    WriteAltJson(*fit, options, out);
  } else {
    WriteAltTable(*fit, options, out);
  }
  return kExitDone;
}

}  // namespace fiab::companion
