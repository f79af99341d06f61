/*
 * Writes the headings of the two lot tables, each underlined by its own fixed count of dashes.
 */
#include "data/lot_table.h"

#include "dialogue/console_table.h"

namespace fiab {

void WriteFailureTimesHeading(TextConsole& console) {
  WriteTableHeading(console, " Defectul       Momentul de aparitie ", 37);
}

void WriteIntervalsHeading(TextConsole& console) {
  WriteTableHeading(console, " Intervalul     Numar defecte     Marimea intervalului", 55);
}

}  // namespace fiab
