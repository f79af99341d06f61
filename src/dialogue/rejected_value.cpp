#include "dialogue/rejected_value.h"

#include <algorithm>
#include <string>

#include "platform/text_console.h"

namespace fiab {

ReadStart MarkReadStart(const TextConsole& console) {
  return {console.CursorColumn(), console.CursorRow()};
}

int TypedRow(const TextConsole& console, ReadStart start) {
  const bool typed = console.CursorColumn() != start.column || console.CursorRow() != start.row;
  return typed ? std::max(console.LastTypedRows().first, 1) : start.row;
}

int BlanksToRowEnd(int column) { return TextConsole::kColumns - column; }

namespace {

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// A typed text longer than the rest of its row ran on over the rows below.
// Every row it filled ends at column 80 and none of them is the bottom row, so
// wiping through column 80 there scrolls nothing.
void WipeRunOnRows(TextConsole& console, int column, int row) {
  const TextConsole::EchoRows echo = console.LastTypedRows();
  if (echo.first != row || echo.last <= row) return;
  console.MoveCursor(column, row);
  console.Write(Blanks(TextConsole::kColumns - column + 1));
  for (int run_on = row + 1; run_on < echo.last; ++run_on) {
    console.MoveCursor(1, run_on);
    console.Write(Blanks(TextConsole::kColumns));
  }
  console.MoveCursor(1, echo.last);
  console.Write(Blanks(BlanksToRowEnd(1)));
}

}  // namespace

void RejectTypedValue(TextConsole& console, int column, int row, int blanks) {
  console.Beep(kRejectTone_hz, kRejectTone_ms);
  WipeRunOnRows(console, column, row);
  console.MoveCursor(column, row);
  console.Write(Blanks(blanks));
  console.MoveCursor(column, row);
}

void RejectTypedValue(TextConsole& console, int column, int row) {
  RejectTypedValue(console, column, row, BlanksToRowEnd(column));
}

}  // namespace fiab
