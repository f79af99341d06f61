/*
 * Exercises the 80 by 25 text console through a scripted machine: formatted output, wrapping,
 * scrolling, clearing, sound and keys. Output is checked in two places, the rows still on the
 * screen and the running text the machine collects as rows scroll off or are cleared. Sound and
 * key tests read the machine's event list instead. Columns and rows count from 1, and MoveCursor
 * takes the column first.
 */
#include "platform/text_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::ScriptedMachine;

// Fills every row with its own number, leaving the cursor at the bottom row.
void FillScreen(TextConsole& console) {
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    console.Write("row " + std::to_string(row));
    // No EndLine after the bottom row, as it would scroll row 1 away before the test begins.
    if (row < TextConsole::kRows) console.EndLine();
  }
}

TEST(ConsoleOutput, WritesRightAlignedAtCursor) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  console.MoveCursor(3, 2);
  // A field of 5 puts three spaces before the text. With the two columns skipped by MoveCursor
  // that makes five blanks, and the cursor ends at 3 + 5 = 8.
  console.Write("ab", 5);
  EXPECT_EQ(console.RowText(2), "     ab");
  EXPECT_EQ(console.CursorColumn(), 8);
  // Text wider than its field is written in full, not cut, while -7 in a field of 4 gets two
  // spaces.
  console.Write("longer", 2);
  console.WriteInteger(-7, 4);
  EXPECT_EQ(console.RowText(2), "     ablonger  -7");
}

TEST(ConsoleOutput, WritesNumbersInTheirFormats) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  console.Write("     ");
  console.WriteInteger(1);
  console.MoveCursor(16, console.CursorRow());
  // With four decimals 0.2000 needs six characters, one more than the field, so it starts right at
  // column 16.
  console.WriteFixed(0.2, 5, 4);
  console.MoveCursor(29, console.CursorRow());
  console.WriteFixed(0.8, 5, 4);
  console.MoveCursor(39, console.CursorRow());
  // 2.000E-03 is nine characters, so a field of 10 leaves one space and the digits start at column
  // 40.
  console.WriteScientific(0.002, 10);
  console.MoveCursor(53, console.CursorRow());
  console.WriteScientific(0.0025, 10);
  EXPECT_EQ(console.RowText(1), "     1         0.2000       0.8000     2.000E-03     2.500E-03");
}

TEST(ConsoleOutput, WrapsAfterColumn80) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  console.MoveCursor(79, 1);
  console.Write("abc");
  EXPECT_EQ(console.CharAt(79, 1), 'a');
  EXPECT_EQ(console.CharAt(80, 1), 'b');
  EXPECT_EQ(console.CharAt(1, 2), 'c');
  EXPECT_EQ(console.CursorColumn(), 2);
  EXPECT_EQ(console.CursorRow(), 2);

  // A character at column 80 moves the cursor on at once.
  console.MoveCursor(80, 5);
  console.Write("z");
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 6);
}

TEST(ConsoleOutput, EndLineAtBottomScrollsAndReportsTheRowLeaving) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  FillScreen(console);
  console.EndLine();
  EXPECT_EQ(console.CursorRow(), TextConsole::kRows);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.RowText(1), "row 2");
  EXPECT_EQ(console.RowText(24), "row 25");
  EXPECT_EQ(console.RowText(25), "");
  // rfind from position 0 tests for a prefix. Only row 1 has left the screen; row 2 follows
  // because the collected text goes on with the rows still showing.
  EXPECT_EQ(scripted.ConsoleText().rfind("row 1\nrow 2\n", 0), 0u) << scripted.ConsoleText();

  // Two more scrolls, three in all, so rows 1 to 3 are gone and row 4 is on top.
  console.EndLines(2);
  EXPECT_EQ(console.RowText(1), "row 4");
  EXPECT_EQ(scripted.ConsoleText().rfind("row 1\nrow 2\nrow 3\nrow 4\n", 0), 0u);
}

TEST(ConsoleOutput, WritingTheLastCellScrolls) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  FillScreen(console);
  console.MoveCursor(80, 25);
  // The x fills the last cell and scrolls the screen at once, which carries it up to row 24; the y
  // then lands at the start of the new bottom row.
  console.Write("xy");
  EXPECT_EQ(console.RowText(1), "row 2");
  EXPECT_EQ(console.CharAt(80, 24), 'x');
  EXPECT_EQ(console.RowText(25), "y");
  EXPECT_EQ(console.CursorColumn(), 2);
  EXPECT_EQ(console.CursorRow(), 25);
}

TEST(ConsoleOutput, ClearReportsEveryRowThenTheClear) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  console.Write("first");
  console.MoveCursor(10, 25);
  console.Write("last   ");
  console.ClearScreen();

  for (int row = 1; row <= TextConsole::kRows; ++row) EXPECT_EQ(console.RowText(row), "");
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 1);
  // Row 1, then the 23 empty rows 2 to 24, then row 25 with nine blanks before column 10 and its
  // trailing spaces dropped. The form feed on a line of its own marks the clear.
  const std::string wiped = "first\n" + std::string(23, '\n') + "         last\n\f\n";
  EXPECT_EQ(scripted.ConsoleText().substr(0, wiped.size()), wiped);
}

TEST(ConsoleOutput, MoveCursorClampsToTheScreen) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  // Each coordinate is clamped by itself to 1 to 80 and 1 to 25; positions outside neither wrap
  // nor scroll.
  console.MoveCursor(0, -3);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 1);
  console.MoveCursor(81, 26);
  EXPECT_EQ(console.CursorColumn(), 80);
  EXPECT_EQ(console.CursorRow(), 25);
}

TEST(ConsoleSound, BeepIsToneWaitSilence) {
  ScriptedMachine scripted("");
  scripted.console().Beep(1000, 500);
  EXPECT_EQ(scripted.Events(), (std::vector<std::string>{"sound 1000", "delay 500", "nosound"}));
}

TEST(ConsoleKeys, WaitForAnyKeyLeavesAnExtendedKeysSecondCode) {
  ScriptedMachine scripted("<f1>");
  TextConsole& console = scripted.console();
  console.WaitForAnyKey();
  // KeysLeft counts codes, not keys: F1 gives 0 and then 59, and one wait takes only the 0.
  EXPECT_EQ(scripted.KeysLeft(), 1u);
  console.WaitForAnyKey();  // ends at once on the waiting scan code
  EXPECT_EQ(scripted.EventsNamed("key"), (std::vector<std::string>{"key 0", "key 59"}));
  // With the script used up, a wait throws instead of blocking, so a test that reads too many keys
  // ends.
  EXPECT_THROW(console.WaitForAnyKey(), ScriptEnded);
}

TEST(ConsoleKeys, ReadKeyGivesOneCodePerCall) {
  ScriptedMachine scripted("a<down>");
  TextConsole& console = scripted.console();
  // Asking whether a key waits does not take it: the 'a' is still there for the next read.
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKey(), 'a');
  // The down arrow needs two reads, first the 0 that announces an extended key and then its code
  // 80.
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), 80);
  EXPECT_TRUE(scripted.Screen()[0].empty());  // keys read singly are not echoed
}

}  // namespace
}  // namespace fiab
