/*
 * Puts a quantile answer or a refusal into the words a report shows. The caller's column width
 * applies only to an exact time, not to one past the test's end.
 */
#include "nonparam/summary_lines.h"

namespace fiab {

std::string QuantileAnswerText(const QuantileAnswer& answer, int time_width) {
  LineBuilder text;
  text.Write(" este:");
  switch (answer.kind) {
    case QuantileKind::kTime:
      text.WriteInteger(answer.time, time_width);
      break;
    case QuantileKind::kAfterTestEnd:
      text.Write(" peste ").WriteInteger(answer.time);
      break;
    case QuantileKind::kUndefined:
      text.Write(" nedefinita");
      break;
  }
  return text.text();
}

ReportLines RefusalLines(std::string_view reason) {
  // The reason is copied into a string, so the lines do not depend on the caller's view staying
  // alive.
  return {{std::string(reason)}, {" Nu se poate calcula."}};
}

}  // namespace fiab
