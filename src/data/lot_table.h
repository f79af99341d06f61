#pragma once

#include <string_view>

namespace fiab {

class TextConsole;

// The columns of the failure-time and interval tables, where the entry
// dialogue has the values typed and the review lists them, so that a listed
// lot looks like the entered one.
inline constexpr int kRowNumberColumn = 5;
inline constexpr int kFailureTimeColumn = 24;
inline constexpr int kIntervalFailuresColumn = 21;
inline constexpr int kIntervalWidthColumn = 44;

// A table's heading, then a line of `dashes` dashes; the cursor ends at the
// start of the first table row.
void WriteTableHeading(TextConsole& console, std::string_view heading, int dashes);

// The headings of the two tables, each with its line of dashes.
void WriteFailureTimesHeading(TextConsole& console);
void WriteIntervalsHeading(TextConsole& console);

// Moves to `column` of the current row.
void MoveToColumn(TextConsole& console, int column);

// After every 22nd row a listing stops, with nothing shown, until a key, so
// that no row scrolls away unseen.
void PauseAfterFullPage(TextConsole& console, int row);

}  // namespace fiab
