/*
 * Keeps the text screen as a grid of characters plus a cursor, and builds line input on top of it.
 * All output, the echo of typed keys included, passes through PutCharacter, which wraps and
 * scrolls; the host is handed a row's text only when that row leaves the screen. Input flows from
 * host key codes through TypeLine into a pending line, from which NextToken takes blank-separated
 * pieces. ReadLine and DiscardRestOfLine share that line and its read position, so the order of
 * reads decides what is left.
 */
#include "platform/text_console.h"

#include <algorithm>
#include <cassert>

#include "platform/host.h"
#include "platform/key_codes.h"
#include "text/number_format.h"

namespace fiab {
namespace {

constexpr char kBlank = ' ';

// Codes that stand for a character of the PC's character set.
bool IsTypedCharacter(std::uint8_t code) { return (code >= 32 && code <= 126) || code >= 128; }

}  // namespace

TextConsole::TextConsole(Host& host) : host_(host) {
  // The grid starts as NUL characters, which RowText would not trim; blanks make an unwritten row
  // read as empty.
  for (auto& row : cells_) row.fill(kBlank);
}

// --- Output ---------------------------------------------------------------

void TextConsole::ClearScreen() {
  // The host gets the rows before they are blanked, since RowText reads the live grid.
  for (int row = 1; row <= kRows; ++row) host_.ConsoleRowLeft(RowText(row));
  host_.ConsoleCleared();
  for (auto& row : cells_) row.fill(kBlank);
  cursor_column_ = 1;
  cursor_row_ = 1;
}

void TextConsole::Write(std::string_view text, int width) {
  for (char character : PadLeft(std::string(text), width)) PutCharacter(character);
}

// The formatter applies the width, so Write keeps its default of 0.
void TextConsole::WriteInteger(long value, int width) { Write(FormatInteger(value, width)); }

void TextConsole::WriteFixed(double value, int width, int decimals) {
  Write(FormatFixed(value, width, decimals));
}

void TextConsole::WriteScientific(double value, int width) {
  Write(FormatScientific(value, width));
}

void TextConsole::EndLine() {
  cursor_column_ = 1;
  if (cursor_row_ == kRows) {
    ScrollUp();
  } else {
    ++cursor_row_;
  }
}

void TextConsole::EndLines(int count) {
  for (int line = 0; line < count; ++line) EndLine();
}

void TextConsole::MoveCursor(int column, int row) {
  // For example, (0, 30) becomes column 1, row 25.
  cursor_column_ = std::clamp(column, 1, kColumns);
  cursor_row_ = std::clamp(row, 1, kRows);
}

char TextConsole::CharAt(int column, int row) const {
  assert(column >= 1 && column <= kColumns && row >= 1 && row <= kRows);
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::string TextConsole::RowText(int row) const {
  assert(row >= 1 && row <= kRows);
  const auto& cells = cells_[static_cast<std::size_t>(row - 1)];
  std::string text(cells.begin(), cells.end());
  // On a blank row the search gives npos, and adding 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(kBlank) + 1);
  return text;
}

void TextConsole::PutCharacter(char character) {
  cells_[static_cast<std::size_t>(cursor_row_ - 1)][static_cast<std::size_t>(cursor_column_ - 1)] =
      character;
  // Wrapping happens at once: a character put at column 80 of row 25 scrolls the screen and ends
  // up on row 24.
  if (cursor_column_ == kColumns) {
    EndLine();
  } else {
    ++cursor_column_;
  }
}

void TextConsole::StepBack() {
  if (cursor_column_ > 1) {
    --cursor_column_;
  } else if (cursor_row_ > 1) {
    cursor_column_ = kColumns;
    --cursor_row_;
  }
}

void TextConsole::ScrollUp() {
  host_.ConsoleRowLeft(RowText(1));
  for (std::size_t row = 1; row < cells_.size(); ++row) cells_[row - 1] = cells_[row];
  cells_.back().fill(kBlank);
  // The echo rows follow their text, also while a line is still being typed: an echo begun on row
  // 25 that wraps now starts on row 24.
  --last_echo_.first;
  --last_echo_.last;
}

// --- Input ----------------------------------------------------------------

std::string TextConsole::TypeLine() {
  std::string line;
  last_echo_ = {cursor_row_, cursor_row_, cursor_column_};
  for (;;) {
    const std::uint8_t code = host_.ReadKey();
    if (code == kKeyEnter) {
      // A line that filled its last row to column 80 left the cursor on the
      // row below.
      const bool filled_row = cursor_column_ == 1 && cursor_row_ > last_echo_.first;
      // Set before EndLine, whose scroll shifts both rows together. Eighty characters from column
      // 1 of row 5 leave the cursor on row 6, so the last row is 5.
      last_echo_.last = filled_row ? cursor_row_ - 1 : cursor_row_;
      EndLine();
      return line;
    }
    if (code == kExtendedKey) {
      host_.ReadKey();  // the scan code: no extended key edits the line
    } else if (code == kKeyBackspace) {
      EraseLastTyped(line);
    } else if (code == kKeyEsc) {
      while (!line.empty()) EraseLastTyped(line);
    } else if (IsTypedCharacter(code) && line.size() < kMaxLineLength) {
      line += static_cast<char>(code);
      PutCharacter(static_cast<char>(code));
    }
  }
}

void TextConsole::EraseLastTyped(std::string& line) {
  if (line.empty()) return;
  line.pop_back();
  // The cursor stands just past the last echoed character, so it must step back before the cell is
  // blanked.
  StepBack();
  cells_[static_cast<std::size_t>(cursor_row_ - 1)][static_cast<std::size_t>(cursor_column_ - 1)] =
      kBlank;
}

std::string_view TextConsole::NextToken() {
  for (;;) {
    pending_position_ = pending_line_.find_first_not_of(kBlank, pending_position_);
    if (pending_position_ != std::string::npos) break;
    pending_line_ = TypeLine();
    pending_position_ = 0;
  }
  const std::size_t end =
      std::min(pending_line_.find(kBlank, pending_position_), pending_line_.size());
  // This view points into the pending line and holds only until that line is replaced or cleared;
  // ReadToken returns a copy.
  const std::string_view token =
      std::string_view(pending_line_).substr(pending_position_, end - pending_position_);
  // Reading stops on the blank, not past it: after "12" from "12 ab", ReadLine returns " ab".
  pending_position_ = end;
  return token;
}

std::string TextConsole::ReadToken() { return std::string(NextToken()); }

void TextConsole::DiscardRestOfLine() {
  pending_line_.clear();
  pending_position_ = 0;
}

std::string TextConsole::ReadLine() {
  if (pending_position_ < pending_line_.size()) {
    std::string rest = pending_line_.substr(pending_position_);
    DiscardRestOfLine();
    return rest;
  }
  return TypeLine();
}

// --- Keyboard, clock, speaker -----------------------------------------------

std::uint8_t TextConsole::ReadKey() { return host_.ReadKey(); }

bool TextConsole::KeyWaiting() { return host_.KeyWaiting(); }

void TextConsole::Wait(int duration_ms) { host_.Delay(duration_ms); }

void TextConsole::ToneOn(int frequency_hz) { host_.ToneOn(frequency_hz); }

void TextConsole::ToneOff() { host_.ToneOff(); }

void TextConsole::Beep(int frequency_hz, int duration_ms) {
  ToneOn(frequency_hz);
  Wait(duration_ms);
  ToneOff();
}

void TextConsole::WaitForAnyKey() {
  host_.WaitUntilKeyWaiting();
  ReadKey();
}

}  // namespace fiab
