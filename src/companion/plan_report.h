#pragma once

#include <iosfwd>
#include <optional>

#include "analysis/demonstration_plan.h"
#include "base/result.h"

namespace fiab::companion {

// A demonstration test to plan: of R(at) >= r by units or test time, or of
// an MTBF by the total time on test.
struct PlanQuestion {
  std::optional<analysis::PlanRequest> reliability;  // --R and --at
  std::optional<double> mtbf;                        // --mtbf
  double confidence = 0;
  int failures = 0;
  std::optional<double> units;  // with --mtbf: the time is shared by these units
};

// The answer, with what was assumed.
struct PlanAnswer {
  PlanQuestion question;
  std::optional<analysis::Plan> plan;            // for R(at)
  std::optional<analysis::MtbfPlan> mtbf_plan;   // for an MTBF
};

// Refused when no plan can meet the question (the reason says why).
Result<PlanAnswer> AnswerPlan(const PlanQuestion& question);

void WritePlanTable(const PlanAnswer& answer, std::ostream& out);
void WritePlanJson(const PlanAnswer& answer, std::ostream& out);

}  // namespace fiab::companion
