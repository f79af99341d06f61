/*
 * Lays out table headings and paces long listings on the console.
 */
#include "dialogue/console_table.h"

#include <string>

#include "platform/text_console.h"

namespace fiab {

void WriteTableHeading(TextConsole& console, std::string_view heading, int dashes) {
  console.Write(heading);
  console.EndLine();
  console.Write(std::string(static_cast<std::size_t>(dashes), '-'));
  console.EndLine();
}

void MoveToColumn(TextConsole& console, int column) {
  console.MoveCursor(column, console.CursorRow());
}

void PauseAfterFullPage(TextConsole& console, int row) {
  // Rows are counted from 1, so the stops come after rows 22, 44 and so on; row 0 would stop too.
  if (row % kRowsPerPage == 0) console.WaitForAnyKey();
}

}  // namespace fiab
