#include "data/lot_table.h"

#include <string>
#include <string_view>

#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr int kRowsPerPage = 22;

}  // namespace

void WriteTableHeading(TextConsole& console, std::string_view heading, int dashes) {
  console.Write(heading);
  console.EndLine();
  console.Write(std::string(static_cast<std::size_t>(dashes), '-'));
  console.EndLine();
}

void WriteFailureTimesHeading(TextConsole& console) {
  WriteTableHeading(console, " Defectul       Momentul de aparitie ", 37);
}

void WriteIntervalsHeading(TextConsole& console) {
  WriteTableHeading(console, " Intervalul     Numar defecte     Marimea intervalului", 55);
}

void MoveToColumn(TextConsole& console, int column) {
  console.MoveCursor(column, console.CursorRow());
}

void PauseAfterFullPage(TextConsole& console, int row) {
  if (row % kRowsPerPage == 0) console.WaitForAnyKey();
}

}  // namespace fiab
