#pragma once

namespace fiab {

class TextConsole;

// The tone that tells the user a typed value was not taken.
inline constexpr int kRejectTone_hz = 1000;
inline constexpr int kRejectTone_ms = 500;

// Where the cursor stood when a read began.
struct ReadStart {
  int column = 0;
  int row = 0;
};

ReadStart MarkReadStart(const TextConsole& console);

// The row the value read since `start` was typed on: the first row of the
// typed line's echo. A value taken from the rest of a line typed before moves
// nothing: its row is the one the read began on.
int TypedRow(const TextConsole& console, ReadStart start);

// The column the text of the value read since `start` began at on its
// typed row: `column`, where the value is typed, or 1 when empty lines were
// typed first and the text went on a row below.
int TypedColumn(const TextConsole& console, ReadStart start, int column);

// The blanks that wipe a row from `column` through column 79: writing column
// 80 would move the cursor on, and scroll the screen on the bottom row.
int BlanksToRowEnd(int column);

// Blanks from `column` of `row` to the row's end and over every row below
// that the last typed line ran on to, then the cursor back at `column` of
// `row`. An answer is written there over what was typed, so nothing typed
// can be left around it to read as part of a number.
void WipeTypedText(TextConsole& console, int column, int row);

// The tone, blanks over the value typed at `column` of `row` from
// `typed_column` (where its typed text began) through `blanks` columns past
// `column` (and over the rows below, where a long typed text ran on), and
// the cursor back at `column` for the value to be typed again.
void RejectTypedValue(TextConsole& console, int column, int row, int typed_column, int blanks);

// The same, wiping through column 79.
void RejectTypedValue(TextConsole& console, int column, int row, int typed_column);

}  // namespace fiab
