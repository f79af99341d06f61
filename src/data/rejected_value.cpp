/*
 * Works out which row a value was typed on by comparing the cursor before and after the read, and
 * blanks a refused value so that it can be typed again in place.
 */
#include "data/rejected_value.h"

#include <string>

#include "platform/text_console.h"

namespace fiab {

ReadStart MarkReadStart(const TextConsole& console) {
  return {console.CursorColumn(), console.CursorRow()};
}

int TypedRow(const TextConsole& console, ReadStart start) {
  const bool typed = console.CursorColumn() != start.column || console.CursorRow() != start.row;
  // A typed line leaves the cursor one row below its text: cursor on row 8, text on row 7.
  return typed ? console.CursorRow() - 1 : start.row;
}

int BlanksToRowEnd(int column) { return TextConsole::kColumns - column; }

void RejectTypedValue(TextConsole& console, int column, int row, int blanks) {
  console.Beep(kRejectTone_hz, kRejectTone_ms);
  console.MoveCursor(column, row);
  console.Write(std::string(static_cast<std::size_t>(blanks), ' '));
  console.MoveCursor(column, row);
}

void RejectTypedValue(TextConsole& console, int column, int row) {
  RejectTypedValue(console, column, row, BlanksToRowEnd(column));
}

}  // namespace fiab
