#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/number_parse.h"

namespace fiab {

class Host;

// The 80x25 text screen with its keyboard, speaker and clock, as the
// dialogues and reports use it. Columns and rows count from 1 at the top left.
//
// Keyboard input works on lines: typed characters are echoed at the cursor,
// Backspace deletes the last one, Esc the whole line, Enter ends the line and
// moves the cursor to column 1 of the next row. Numbers are read from the
// typed line; what follows a number stays for the next read until discarded.
// A typed line holds at most 255 characters; further ones are not taken.
class TextConsole {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kMaxLineLength = 255;

  explicit TextConsole(Host& host);

  // --- Output -------------------------------------------------------------
  // Blank screen, cursor at column 1 of row 1.
  void ClearScreen();
  // Right-aligned in a field of at least `width` columns; longer text is
  // written whole. Writing past column 80 continues on the next row.
  void Write(std::string_view text, int width = 0);
  void WriteInteger(long value, int width = 0);
  void WriteFixed(double value, int width, int decimals);
  void WriteScientific(double value, int width);
  // Cursor to column 1 of the next row; at the bottom row the screen scrolls.
  void EndLine();
  void EndLines(int count);

  int CursorRow() const { return cursor_row_; }
  int CursorColumn() const { return cursor_column_; }
  // Positions outside the screen are brought to its nearest edge.
  void MoveCursor(int column, int row);

  // The character shown at a place, and a whole row with trailing blanks
  // removed.
  char CharAt(int column, int row) const;
  std::string RowText(int row) const;

  // --- Input --------------------------------------------------------------
  // Skips blanks and line ends, typing new lines as needed, then takes the
  // characters up to the next blank or line end.
  std::string ReadToken();
  // The next read starts on a new typed line.
  void DiscardRestOfLine();
  // The rows the echo of the last typed line took, first to last, kept up to
  // date as the screen scrolls (a row scrolled off the top is row 0 or less).
  // A line longer than the rest of its row runs on over the rows below.
  struct EchoRows {
    int first = 0;
    int last = 0;
    int first_column = 0;  // where the echo began on its first row
  };
  EchoRows LastTypedRows() const { return last_echo_; }
  // One typed line (at most 255 characters); the rest of a pending line, if
  // any, is returned instead of typing a new one.
  std::string ReadLine();

  // --- Keyboard, clock, speaker -------------------------------------------
  std::uint8_t ReadKey();
  bool KeyWaiting();
  void Wait(int duration_ms);
  void ToneOn(int frequency_hz);
  void ToneOff();
  // A tone of that pitch for that long, then silence.
  void Beep(int frequency_hz, int duration_ms);
  // Tests every 10 ms for a waiting key, then reads one code and drops it.
  void WaitForAnyKey();

 private:
  // Puts one character at the cursor and moves the cursor on, to the next
  // row after column 80.
  void PutCharacter(char character);
  // The cursor one place back, to column 80 of the row above from column 1.
  void StepBack();
  void ScrollUp();
  // Reads keys until Enter, with echo and editing, and returns the line.
  std::string TypeLine();
  void EraseLastTyped(std::string& line);
  // The next blank-free run of the pending line, typing lines as needed.
  std::string_view NextToken();

  Host& host_;
  std::array<std::array<char, kColumns>, kRows> cells_{};
  int cursor_column_ = 1;
  int cursor_row_ = 1;
  // The typed line numbers are read from, and how far reading has got; all
  // of it read means the next read types a new line.
  std::string pending_line_;
  std::size_t pending_position_ = 0;
  EchoRows last_echo_;
};

}  // namespace fiab
