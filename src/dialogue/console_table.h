#pragma once

#include <string_view>

namespace fiab {

class TextConsole;

// A listing stops after this many rows, so that no row scrolls away unseen.
inline constexpr int kRowsPerPage = 22;

// A table's heading, then a line of `dashes` dashes; the cursor ends at the
// start of the first table row.
void WriteTableHeading(TextConsole& console, std::string_view heading, int dashes);

// Moves to `column` of the current row.
void MoveToColumn(TextConsole& console, int column);

// After every 22nd row a listing stops, with nothing shown, until a key.
void PauseAfterFullPage(TextConsole& console, int row);

}  // namespace fiab
