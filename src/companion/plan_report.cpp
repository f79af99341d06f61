/*
 * Computes the answer to a PlanQuestion and writes it as a table for a person or as a JSON object.
 * AnswerPlan fills either `plan` or `mtbf_plan`, depending on whether the question has an MTBF,
 * and both writers choose their branch by testing `plan` alone. They then dereference the other
 * member untested, so they must be given an answer that AnswerPlan returned.
 */
#include "companion/plan_report.h"

#include <cmath>
#include <ostream>
#include <string>

#include "companion/json_numbers.h"
#include "companion/table_rows.h"

namespace fiab::companion {
namespace {

// A whole number of units as the table writes it.
std::string Units(double units) { return std::to_string(static_cast<long long>(units)); }

void WriteReliabilityPlan(const PlanAnswer& answer, std::ostream& out) {
  // Set whenever `plan` is, since AnswerPlan computes the plan from it.
  const analysis::PlanRequest& request = *answer.question.reliability;
  const analysis::Plan& plan = *answer.plan;
  out << "Planul testului de demonstrare a fiabilitatii R(" << Figure(request.at)
      << ") >= " << Figure(request.reliability) << "\n";
  Row(out, "incredere", Join("C = ", Figure(request.confidence)));
  Row(out, "defectari admise", std::to_string(request.failures));
  if (request.beta) {
    Row(out, "ipoteza",
        Join("Weibull cu beta = ", Figure(*request.beta),
             " cunoscut: un test de durata T "
             "valoreaza (T/t)^beta misiuni"));
  } else {
    Row(out, "ipoteza", "fiecare unitate este testata la timpul misiunii t (binomial)");
  }
  Row(out, "metoda", "sume binomiale exacte: P(cel mult f defectari | R = r) <= 1 - C");
  // The same figure is either the user's number or the result, and the label says which.
  Row(out, request.units ? "unitati (date)" : "unitati necesare (cel mai mic numar)",
      Units(plan.units));
  // The duration is a result only when units and beta are both given; otherwise it was given or is
  // the mission time.
  Row(out,
      request.units && request.beta ? "durata testului pe unitate (cea mai scurta)"
                                    : "durata testului pe unitate",
      Figure(plan.test_time));
  if (request.beta) Row(out, "misiuni pe unitate (T/t)^beta", Figure(plan.missions));
  Row(out, Join("probabilitatea de a trece testul la R = ", Figure(request.reliability)),
      Figure(plan.pass_at_reliability));
  // Reading `true_reliability` below relies on the plan having this probability only when the
  // request named that second reliability.
  if (plan.pass_at_true_reliability) {
    Row(out, Join("probabilitatea de a trece testul la R = ", Figure(*request.true_reliability)),
        Figure(*plan.pass_at_true_reliability));
  }
}

void WriteMtbfPlan(const PlanAnswer& answer, std::ostream& out) {
  const PlanQuestion& question = answer.question;
  const analysis::MtbfPlan& plan = *answer.mtbf_plan;
  out << "Planul testului de demonstrare a MTBF >= " << Figure(*question.mtbf) << "\n";
  Row(out, "incredere", Join("C = ", Figure(question.confidence)));
  Row(out, "defectari admise", std::to_string(question.failures));
  Row(out, "ipoteza", "durate exponentiale (rata de defectare constanta)");
  Row(out, "metoda", "2T/M = cuantila chi-patrat la C cu 2f+2 grade de libertate");
  Row(out, "timpul total de test necesar", Figure(plan.total_test_time));
  if (question.units) {
    // The total is shared evenly: 1000 hours over 10 units gives 100 for each.
    Row(out, Join("durata testului pe unitate (", Units(*question.units), " unitati)"),
        Figure(plan.total_test_time / *question.units));
  }
  Row(out, Join("probabilitatea de a trece testul la MTBF = ", Figure(*question.mtbf)),
      Figure(plan.pass_at_mtbf));
}

}  // namespace

Result<PlanAnswer> AnswerPlan(const PlanQuestion& question) {
  // The question travels with the answer, so the writers can show what was asked without another
  // argument.
  PlanAnswer answer{question, std::nullopt, std::nullopt};
  // An MTBF takes precedence if both are set. Without one, `reliability` must be set, as it is
  // dereferenced below without a test.
  if (question.mtbf) {
    answer.mtbf_plan =
        analysis::PlanMtbfDemonstration(*question.mtbf, question.confidence, question.failures);
    return answer;
  }
  Result<analysis::Plan> plan = analysis::PlanDemonstration(*question.reliability);
  if (!plan) return plan.refusal();
  answer.plan = *plan;
  return answer;
}

void WritePlanTable(const PlanAnswer& answer, std::ostream& out) {
  if (answer.plan) {
    WriteReliabilityPlan(answer, out);
  } else {
    WriteMtbfPlan(answer, out);
  }
}

void WritePlanJson(const PlanAnswer& answer, std::ostream& out) {
  const PlanQuestion& question = answer.question;
  Json json;
  // Null marks an MTBF question. R, at and beta are then written as null instead of being left
  // out, so a reader finds the same keys in both kinds of answer.
  const analysis::PlanRequest* request = question.reliability ? &*question.reliability : nullptr;
  json["R"] = request ? Number(request->reliability) : Json(nullptr);
  json["at"] = request ? Number(request->at) : Json(nullptr);
  json["confidence"] = Number(question.confidence);
  json["beta"] = request ? Number(request->beta) : Json(nullptr);
  json["failures"] = question.failures;
  if (answer.plan) {
    json["units"] = Number(answer.plan->units);
    json["test_time"] = Number(answer.plan->test_time);
    json["mtbf"] = nullptr;
    json["pass_probability"] = {{"at_R", Number(answer.plan->pass_at_reliability)},
                                {"at_true_R", Number(answer.plan->pass_at_true_reliability)}};
  } else {
    const analysis::MtbfPlan& plan = *answer.mtbf_plan;
    json["units"] = Number(question.units);
    // The meaning depends on the units: with 4 units a total of 1000 is written as 250, the time
    // of each; without units it is the whole 1000.
    json["test_time"] =
        Number(question.units ? plan.total_test_time / *question.units : plan.total_test_time);
    json["mtbf"] = Number(question.mtbf);
    // For an MTBF question "at_R" carries the probability of passing at the MTBF asked about,
    // which keeps the shape of the object the same.
    json["pass_probability"] = {{"at_R", Number(plan.pass_at_mtbf)}, {"at_true_R", nullptr}};
  }
  out << JsonText(json) << '\n';
}

}  // namespace fiab::companion
