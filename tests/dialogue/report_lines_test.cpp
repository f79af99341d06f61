/*
 * Checks that a line put together in a LineBuilder reads the same as one written straight to the
 * console, and that a summary line can do without a value. Each case is a list of steps, and Apply
 * sends a step to both targets, so that they can differ only in how they carry it out. The
 * finished builder text is then compared with row 1 of the console.
 */
#include "dialogue/report_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text_console.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

// One step of writing a line, done alike on a builder and on the console.
struct Step {
  enum Op { kText, kInteger, kFixed, kScientific, kColumn } op;
  std::string text;
  double value = 0.0;
  // The field width, or for kColumn the column to move to.
  int width = 0;
};

// Both targets must get the same arguments in each branch, or the comparison in the test means
// nothing.
void Apply(const Step& step, LineBuilder& line, TextConsole& console) {
  switch (step.op) {
    case Step::kText:
      line.Write(step.text, step.width);
      console.Write(step.text, step.width);
      break;
    case Step::kInteger:
      line.WriteInteger(static_cast<long>(step.value), step.width);
      console.WriteInteger(static_cast<long>(step.value), step.width);
      break;
    case Step::kFixed:
      line.WriteFixed(step.value, step.width, 4);
      console.WriteFixed(step.value, step.width, 4);
      break;
    case Step::kScientific:
      line.WriteScientific(step.value, step.width);
      console.WriteScientific(step.value, step.width);
      break;
    case Step::kColumn:
      line.MoveToColumn(step.width);
      // MoveCursor sets column and row together, so the current row is passed back to stay on the
      // line.
      console.MoveCursor(step.width, console.CursorRow());
      break;
  }
}

struct LineCase {
  const char* what;
  std::vector<Step> steps;
};

// Left-out members keep their defaults, so {kText, "c", 0, 4} is "c" in a field of 4. Moving back
// to column 4 of "abcdefghij" and writing "XY" replaces only "de".
const LineCase kLineCases[] = {
    {"text and a right-aligned field", {{Step::kText, "ab"}, {Step::kText, "c", 0, 4}}},
    {"a column past the text",
     {{Step::kText, "   "},
      {Step::kInteger, "", 12},
      {Step::kColumn, "", 0, 16},
      {Step::kFixed, "", 0.25, 5}}},
    {"a column back over written text",
     {{Step::kText, "abcdefghij"}, {Step::kColumn, "", 0, 4}, {Step::kText, "XY"}}},
    {"a column back, then a longer text",
     {{Step::kText, "abc"}, {Step::kColumn, "", 0, 2}, {Step::kText, "WXYZ"}}},
    {"column 1 and below", {{Step::kText, "abc"}, {Step::kColumn, "", 0, 0}, {Step::kText, "z"}}},
    {"scientific fields",
     {{Step::kText, "x="},
      {Step::kScientific, "", 12.5, 10},
      {Step::kColumn, "", 0, 40},
      {Step::kScientific, "", -1e-3, 17}}},
    {"a column with nothing after", {{Step::kText, "a"}, {Step::kColumn, "", 0, 30}}},
};

TEST(LineBuilder, WritesTheLineTheConsoleShows) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    testing::ScriptedMachine scripted("");
    LineBuilder line;
    for (const Step& step : c.steps) Apply(step, line, scripted.console());
    std::string shown = line.text();
    // The console row comes without trailing blanks, so they are cut here too; for a line of
    // blanks alone npos + 1 is 0 and the whole text goes.
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, scripted.console().RowText(1));
  }
}

TEST(SummaryLine, ShowsTheValueOrThatItHasNone) {
  EXPECT_EQ(SummaryLine(" Media :", 12.5).text, " Media : 1.2500000000E+01");
  EXPECT_EQ(SummaryLine(" Media :", std::nullopt).text, " Media : nu se poate calcula");
}

}  // namespace
}  // namespace fiab
