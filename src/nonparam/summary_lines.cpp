#include "nonparam/summary_lines.h"

#include "data/rejected_value.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr std::string_view kQuantilePrompt =
    " Cuantila timpului de functionare cu probabilitatea R=";
constexpr int kAnswerColumn = 60;
constexpr int kSummaryWidth = 17;

}  // namespace

double AskRequestedR(TextConsole& console) {
  console.Write(kQuantilePrompt);
  const int typed_column = console.CursorColumn();
  for (;;) {
    const ReadStart start = MarkReadStart(console);
    const RealInput input = console.ReadReal();
    const int typed_row = TypedRow(console, start);
    if (input.status == ReadStatus::kOk) {
      WipeTypedText(console, kAnswerColumn, typed_row);
      console.Write(" este:");
      return input.value;
    }
    RejectTypedValue(console, typed_column, typed_row);
    console.DiscardRestOfLine();
  }
}

void WriteQuantileAnswer(TextConsole& console, const QuantileAnswer& answer, int time_width) {
  switch (answer.kind) {
    case QuantileKind::kTime:
      console.WriteInteger(answer.time, time_width);
      break;
    case QuantileKind::kAfterTestEnd:
      console.Write(" peste ");
      console.WriteInteger(answer.time);
      break;
    case QuantileKind::kUndefined:
      console.Write(" nedefinita");
      break;
  }
  console.EndLine();
}

void WriteSummaryLine(TextConsole& console, std::string_view label,
                      const std::optional<double>& value) {
  console.Write(label);
  if (value) {
    console.WriteScientific(*value, kSummaryWidth);
  } else {
    console.Write(" nu se poate calcula");
  }
  console.EndLine();
}

void WriteRefusal(TextConsole& console, std::string_view reason) {
  console.Write(reason);
  console.EndLine();
  console.Write(" Nu se poate calcula.");
  console.EndLine();
}

}  // namespace fiab
