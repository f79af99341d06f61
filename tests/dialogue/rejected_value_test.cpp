#include "dialogue/rejected_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_console.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::ScriptedMachine;

TEST(RejectTypedValue, WipesToColumn79OnTheBottomRowWithoutScrolling) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  console.MoveCursor(1, 24);
  console.Write("above");
  const std::string prompt(54, 'p');
  console.MoveCursor(1, 25);
  console.Write(prompt + std::string(25, 'x'));

  RejectTypedValue(console, 55, 25, 55);

  EXPECT_EQ("above", scripted.Screen()[23]);
  EXPECT_EQ(prompt, scripted.Screen()[24]);
  EXPECT_EQ(55, console.CursorColumn());
  EXPECT_EQ(25, console.CursorRow());
  EXPECT_EQ((std::vector<std::string>{"sound 1000", "delay 500", "nosound"}), scripted.Events());
}

TEST(RejectTypedValue, WipesOnlyTheGivenBlanks) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  console.Write("N=12345 rest");

  RejectTypedValue(console, 3, 1, 3, 5);

  EXPECT_EQ("N=      rest", scripted.Screen()[0]);
  EXPECT_EQ(3, console.CursorColumn());
}

TEST(RejectTypedValue, WipesTheRowsALongTypedTextRanOnto) {
  // 100 characters typed from column 71 of row 3 take rows 3 to 5.
  ScriptedMachine scripted(std::string(100, 'x') + "<enter>");
  TextConsole& console = scripted.console();
  console.MoveCursor(1, 3);
  console.Write(std::string(70, 'p'));
  const ReadStart start = MarkReadStart(console);
  EXPECT_EQ(ReadStatus::kInvalid, ParseWhole(console.ReadToken()).status);
  ASSERT_EQ(3, TypedRow(console, start));

  RejectTypedValue(console, 71, 3, 71);

  const std::vector<std::string> screen = scripted.Screen();
  EXPECT_EQ(std::string(70, 'p'), screen[2]);
  EXPECT_EQ("", screen[3]);
  EXPECT_EQ("", screen[4]);
  EXPECT_EQ(71, console.CursorColumn());
  EXPECT_EQ(3, console.CursorRow());
}

TEST(WipeTypedText, WipesFromTheColumnThroughTheLastRowTheTextRanOnto) {
  // 110 characters typed from column 51 of row 3 fill row 3 and all of row 4,
  // column 80 included.
  ScriptedMachine scripted("0.5" + std::string(107, '0') + "<enter>");
  TextConsole& console = scripted.console();
  console.MoveCursor(1, 3);
  console.Write(std::string(50, 'p'));
  const ReadStart start = MarkReadStart(console);
  EXPECT_EQ(ReadStatus::kOk, ParseReal(console.ReadToken()).status);
  ASSERT_EQ(3, TypedRow(console, start));
  console.Write("below");  // row 6: the line's end moved the cursor on, then Enter

  WipeTypedText(console, 60, 3);

  const std::vector<std::string> screen = scripted.Screen();
  EXPECT_EQ(std::string(50, 'p') + "0.5000000", screen[2]);
  EXPECT_EQ("", screen[3]);
  EXPECT_EQ("", screen[4]);
  EXPECT_EQ("below", screen[5]);
  EXPECT_EQ(60, console.CursorColumn());
  EXPECT_EQ(3, console.CursorRow());
  EXPECT_TRUE(scripted.EventsNamed("sound").empty());
}

TEST(TypedRow, IsTheRowTheValueWasTypedOn) {
  // "7 8" typed on row 1, an empty line on row 2, "9" on row 3.
  ScriptedMachine scripted("7 8<enter><enter>9<enter>");
  TextConsole& console = scripted.console();
  // Each row: where the read begins, the value read and the row it stands on.
  // The second read takes the rest of row 1 and moves nothing.
  const struct {
    int start_row;
    std::int16_t value;
    int typed_row;
  } reads[] = {{1, 7, 1}, {1, 8, 1}, {2, 9, 3}};
  for (const auto& read : reads) {
    SCOPED_TRACE(read.value);
    console.MoveCursor(10, read.start_row);
    const ReadStart start = MarkReadStart(console);
    EXPECT_EQ(read.value, ParseWhole(console.ReadToken()).value);
    EXPECT_EQ(read.typed_row, TypedRow(console, start));
  }
}

}  // namespace
}  // namespace fiab
