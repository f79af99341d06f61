#include "dialogue/report.h"

#include "dialogue/console_table.h"
#include "dialogue/rejected_value.h"
#include "dialogue/typed_value.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr int kWaitTone_hz = 800;
constexpr int kWaitTone_ms = 50;

// Writes the lines, counting table rows in `table_rows` for the page pause.
void WriteLines(TextConsole& console, const ReportLines& lines, int& table_rows) {
  for (const ReportLine& line : lines) {
    if (line.cue == LineCue::kWaitNotice) console.Beep(kWaitTone_hz, kWaitTone_ms);
    console.Write(line.text);
    console.EndLine();
    if (line.cue == LineCue::kTableRow) PauseAfterFullPage(console, ++table_rows);
  }
}

void AppendShown(std::vector<std::string>& text, const ReportLines& lines) {
  for (const ReportLine& line : lines) {
    if (line.cue != LineCue::kWaitNotice) text.push_back(line.text);
  }
}

}  // namespace

void ShowReport(TextConsole& console, const Report& report) {
  int table_rows = 0;
  WriteLines(console, report.lines, table_rows);
  if (!report.reply_to_r) return;
  console.Write(kQuantilePrompt);
  QuantileReply reply;
  const TypedToken typed = ReadCheckedToken(console, console.CursorColumn(), LineRest::kDiscard,
                                            [&](std::string_view text) {
                                              reply = report.reply_to_r(text);
                                              return reply.verdict;
                                            });
  // What was typed from the answer's column on goes, with the rows a long
  // answer ran on to, so nothing typed is left to read as part of a number.
  WipeTypedText(console, kQuantileAnswerColumn, typed.row);
  console.Write(reply.answer);
  console.EndLine();
  WriteLines(console, reply.lines, table_rows);
}

std::string QuantileLine(std::string_view typed_r, std::string_view answer) {
  return LineBuilder()
      .Write(kQuantilePrompt)
      .Write(typed_r)
      .ClearFromColumn(kQuantileAnswerColumn)
      .Write(answer)
      .text();
}

ReportText ReportTextFor(const Report& report, std::string_view typed_r) {
  ReportText text;
  AppendShown(text.lines, report.lines);
  if (!report.reply_to_r) return text;
  const QuantileReply reply = report.reply_to_r(typed_r);
  if (reply.verdict == CheckVerdict::kRefused) return {CheckVerdict::kRefused, {}};
  text.lines.push_back(QuantileLine(typed_r, reply.answer));
  AppendShown(text.lines, reply.lines);
  return text;
}

}  // namespace fiab
