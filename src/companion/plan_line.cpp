/*
 * Defines the "plan" command, from its option rows to its exit code. The rows store into one
 * shared PlanLineOptions; when the command runs, QuestionOf turns these into a PlanQuestion,
 * AnswerPlan computes the answer, and it is written as a table or as JSON. QuestionOf must come
 * first, since it refuses the combinations that would leave AnswerPlan without the values it
 * reads.
 */
#include <memory>
#include <optional>
#include <ostream>

#include "companion/analyze_command.h"
#include "companion/command_lines.h"
#include "companion/exit_codes.h"
#include "companion/option_rows.h"
#include "companion/plan_report.h"

namespace fiab::companion {
namespace {

// The most units or allowed failures a plan is asked about.
constexpr int kMostUnits = 1000000000;

// An empty optional means the option was not given, which QuestionOf relies on to tell the kinds
// of question apart. Only `failures` and `form` have a default that counts as an answer.
struct PlanLineOptions {
  std::optional<double> reliability;
  std::optional<double> at;
  std::optional<double> confidence;
  std::optional<double> beta;
  std::optional<int> units;
  std::optional<double> test_time;
  int failures = 0;
  std::optional<double> true_reliability;
  std::optional<double> mtbf;
  OutputForm form = OutputForm::kTable;
};

// The question the options ask, or why they ask none: the combinations the
// rows alone cannot check.
Result<PlanQuestion> QuestionOf(const PlanLineOptions& options) {
  PlanQuestion question;
  // Dereferenced without a test because the row of --confidence is Required: ReadWords refuses the
  // line before the command can run without it.
  question.confidence = *options.confidence;
  question.failures = options.failures;
  if (options.units) question.units = *options.units;
  // One of the two is what the plan looks for, so giving both leaves nothing to ask.
  if (options.units && options.test_time) {
    return Refusal{"plan: --units si --test-time nu se dau impreuna (se cere unul din ele)"};
  }
  // An MTBF question takes only --confidence, --failures and --units besides --mtbf. With --units
  // the total time is later divided among the units.
  if (options.mtbf) {
    if (options.reliability || options.at || options.beta || options.test_time ||
        options.true_reliability) {
      return Refusal{
          "plan: --mtbf se da in locul lui --R si --at, fara --beta, --test-time, --true-R"};
    }
    question.mtbf = *options.mtbf;
    // `reliability` stays empty on this path; AnswerPlan looks at `mtbf` first and does not read
    // it.
    return question;
  }
  if (!options.reliability || !options.at) {
    return Refusal{"plan: lipsesc --R r si --at t (sau --mtbf M)"};
  }
  // Without a shape there is no way to convert one duration into another, so the test must last
  // exactly the mission time: --at 100 with --test-time 200 is refused, with --test-time 100 it
  // passes.
  if (!options.beta && options.test_time && *options.test_time != *options.at) {
    return Refusal{
        "plan: fara --beta testul este la timpul misiunii: --test-time este --at sau lipseste"};
  }
  // With a shape, units and duration trade against each other, so one must be fixed to find the
  // other. Without a shape neither is needed, as the duration is already --at.
  if (options.beta && !options.units && !options.test_time) {
    return Refusal{"plan: cu --beta se cere --units N sau --test-time T"};
  }
  analysis::PlanRequest request;
  request.reliability = *options.reliability;
  request.at = *options.at;
  request.confidence = *options.confidence;
  request.failures = options.failures;
  request.beta = options.beta;
  if (options.units) request.units = *options.units;
  request.test_time = options.test_time;
  request.true_reliability = options.true_reliability;
  question.reliability = request;
  return question;
}

int RunPlanLine(const PlanLineOptions& options, std::ostream& out, std::ostream& err) {
  const Result<PlanQuestion> question = QuestionOf(options);
  // A question that cannot be asked and a plan that cannot be found end in different exit codes,
  // so a script can tell them apart.
  if (!question) {
    err << question.reason() << '\n';
    return kExitBadInput;
  }
  const Result<PlanAnswer> answer = AnswerPlan(*question);
  if (!answer) {
    err << "plan: " << answer.reason() << '\n';
    return kExitCannotAnalyse;
  }
  if (options.form == OutputForm::kJson) {
    WritePlanJson(*answer, out);
  } else {
    WritePlanTable(*answer, out);
  }
  return kExitDone;
}

}  // namespace

Command PlanCommandLine() {
  // Shared because the options must outlive this function: `run` keeps its own copy of the pointer
  // and reads what the rows stored before it was called.
  const auto options = std::make_shared<PlanLineOptions>();
  return Command{
      .name = "plan",
      .summary = "planul unui test de demonstrare: unitati sau durata",
      .description =
          "Cate unitati, sau ce durata a testului, arata R(t) >= r la increderea C cu cel\n"
          "mult f defectari (sume binomiale exacte; cu --beta un test de durata T valoreaza\n"
          "(T/t)^beta misiuni); cu --mtbf timpul total de test exponential.",
      .operands = {},
      .options =
          {
              Named(ValueRow("--R", "r", options->reliability, RealBetween(0, 1),
                             "fiabilitatea de demonstrat la --at")),
              Named(ValueRow("--at", "t", options->at, ParseTimeOption, "timpul misiunii")),
              Required(ValueRow("--confidence", "C", options->confidence, RealBetween(0, 1),
                                "nivelul de incredere")),
              ValueRow("--beta", "b", options->beta, ParseTimeOption, "forma Weibull presupusa"),
              ValueRow("--units", "N", options->units, WholeBetween(1, kMostUnits),
                       "unitatile testului: se cere durata fiecaruia"),
              ValueRow("--test-time", "T", options->test_time, ParseTimeOption,
                       "durata testului fiecarei unitati: se cer unitatile"),
              ValueRow("--failures", "f", options->failures, WholeBetween(0, kMostUnits),
                       "defectarile admise (implicit 0)"),
              ValueRow("--true-R", "r", options->true_reliability, RealBetween(0, 1),
                       "alta fiabilitate la care se da probabilitatea de a trece testul"),
              ValueRow("--mtbf", "M", options->mtbf, ParseTimeOption,
                       "MTBF de demonstrat (exponential), in locul lui --R si --at"),
              Named(FlagRow("--json", options->form, OutputForm::kJson,
                            "un obiect JSON in locul tabelului")),
          },
      .run = [options](const Folder&, std::ostream& out,
                       std::ostream& err) { return RunPlanLine(*options, out, err); },
  };
}

}  // namespace fiab::companion
