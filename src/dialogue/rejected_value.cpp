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

int TypedColumn(const TextConsole& console, ReadStart start, int column) {
  const bool typed = console.CursorColumn() != start.column || console.CursorRow() != start.row;
  return typed ? std::min(column, std::max(console.LastTypedRows().first_column, 1)) : column;
}

int BlanksToRowEnd(int column) { return TextConsole::kColumns - column; }

namespace {

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

}  // namespace

void WipeTypedText(TextConsole& console, int column, int row) {
  const TextConsole::EchoRows echo = console.LastTypedRows();
  const int last = echo.first <= row && row <= echo.last ? echo.last : row;
  for (int wiped = row; wiped <= last; ++wiped) {
    const int from = wiped == row ? column : 1;
    // Column 80 of the bottom row is left: writing there would scroll. No
    // typed line ever ends there, since filling that row scrolls it up.
    const int through = wiped == TextConsole::kRows ? BlanksToRowEnd(1) : TextConsole::kColumns;
    console.MoveCursor(from, wiped);
    console.Write(Blanks(through - from + 1));
  }
  console.MoveCursor(column, row);
}

void RejectTypedValue(TextConsole& console, int column, int row, int typed_column, int blanks) {
  console.Beep(kRejectTone_hz, kRejectTone_ms);
  // A typed text longer than the rest of its row ran on over the rows below.
  const TextConsole::EchoRows echo = console.LastTypedRows();
  if (echo.first == row && echo.last > row) WipeTypedText(console, column, row);
  console.MoveCursor(typed_column, row);
  console.Write(Blanks(column - typed_column + blanks));
  console.MoveCursor(column, row);
}

void RejectTypedValue(TextConsole& console, int column, int row, int typed_column) {
  RejectTypedValue(console, column, row, typed_column, BlanksToRowEnd(column));
}

}  // namespace fiab
