#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/check_result.h"
#include "dialogue/report_lines.h"

namespace fiab {

class TextConsole;

// A report made apart from how it is shown. The statistics make it from a
// lot: the lines up to the quantile prompt, and a reply to R as typed there.
// The console shows it with its pauses and prompts (ShowReport); the
// command-line companion prints the same lines with no console at all
// (ReportText). Waits and key prompts are not part of a report: each
// report's console side adds its own closing.

// The prompt every report asks R with, and where its answer starts on the
// row R was typed on, whatever was typed.
inline constexpr std::string_view kQuantilePrompt =
    " Cuantila timpului de functionare cu probabilitatea R=";
inline constexpr int kQuantileAnswerColumn = 60;

// What a report says to one typed R.
struct QuantileReply {
  CheckVerdict verdict = CheckVerdict::kRefused;  // refused: R is asked again
  std::string answer;                             // from kQuantileAnswerColumn on
  ReportLines lines;                              // the lines after, through the last result
};

struct Report {
  // From the report's first line up to the quantile prompt; the whole
  // report when it asks no R (a refused lot, a rejected fit).
  ReportLines lines;
  // The reply to R typed as one blank-free value; empty when no R is asked.
  std::function<QuantileReply(std::string_view typed_r)> reply_to_r;
};

// On the console from the cursor on: the lines (pausing after every 22nd
// table row), then the prompt, R read until the reply accepts it (a refused
// value sounds the tone, is wiped and typed again in place, the rest of its
// line discarded), the answer on the row R was typed on and the lines after.
// The cursor ends at the start of the row after the last line.
void ShowReport(TextConsole& console, const Report& report);

// The prompt line as the console shows it once R was typed behind it.
std::string QuantileLine(std::string_view typed_r, std::string_view answer);

// The report's lines for R typed as `typed_r`, the prompt line completed
// with it, without the console's notices to wait; refused as the console
// would ask R again.
struct ReportText {
  CheckVerdict verdict = CheckVerdict::kAccepted;
  std::vector<std::string> lines;
};
ReportText ReportTextFor(const Report& report, std::string_view typed_r);

}  // namespace fiab
