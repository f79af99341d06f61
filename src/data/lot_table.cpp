#include "data/lot_table.h"

#include <string>
#include <string_view>

#include "platform/text_console.h"

namespace fiab {
namespace {

void WriteHeading(TextConsole& console, std::string_view heading, int dashes) {
  console.Write(heading);
  console.EndLine();
  console.Write(std::string(static_cast<std::size_t>(dashes), '-'));
  console.EndLine();
}

}  // namespace

void WriteFailureTimesHeading(TextConsole& console) {
  WriteHeading(console, " Defectul       Momentul de aparitie ", 37);
}

void WriteIntervalsHeading(TextConsole& console) {
  WriteHeading(console, " Intervalul     Numar defecte     Marimea intervalului", 55);
}

void MoveToColumn(TextConsole& console, int column) {
  console.MoveCursor(column, console.CursorRow());
}

}  // namespace fiab
