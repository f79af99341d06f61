#include "nonparam/summary_lines.h"

#include <string>

#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr std::string_view kQuantilePrompt =
    " Cuantila timpului de functionare cu probabilitatea R=";
constexpr int kAnswerColumn = 60;
constexpr int kBadInputTone_hz = 1000;
constexpr int kBadInputTone_ms = 500;
constexpr int kSummaryWidth = 17;

// Blanks what was typed after the prompt, up to column 79 (writing column 80
// would move the cursor on, and scroll on the bottom row), and puts the
// cursor back there.
void EraseTypedText(TextConsole& console, int row) {
  const int typed_column = static_cast<int>(kQuantilePrompt.size()) + 1;
  console.MoveCursor(typed_column, row);
  console.Write(std::string(TextConsole::kColumns - typed_column, ' '));
  console.MoveCursor(typed_column, row);
}

}  // namespace

double AskRequestedR(TextConsole& console) {
  console.Write(kQuantilePrompt);
  for (;;) {
    const int prompt_row = console.CursorRow();
    const int prompt_column = console.CursorColumn();
    const RealInput input = console.ReadReal();
    // A typed line ends with Enter, one row below the line R was typed on. A
    // value left over from a line typed before moves nothing.
    const bool typed = console.CursorRow() != prompt_row || console.CursorColumn() != prompt_column;
    const int typed_row = typed ? console.CursorRow() - 1 : prompt_row;
    if (input.status == ReadStatus::kOk) {
      console.MoveCursor(kAnswerColumn, typed_row);
      console.Write(" este:");
      return input.value;
    }
    console.Beep(kBadInputTone_hz, kBadInputTone_ms);
    EraseTypedText(console, typed_row);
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
