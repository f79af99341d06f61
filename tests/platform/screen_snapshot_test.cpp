/*
 * Compares snapshots of the screen, which must differ when the visible picture changes and stay
 * equal when something hidden does. The table test takes one snapshot before and one after a
 * single change, with the same choice of what shows and of the cursor. The second test fills one
 * snapshot first from the graphics and then from the console, to see that nothing of the former
 * stays behind.
 */
#include "platform/screen_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/graphics_screen.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::ScriptedMachine;

// The graphics and the console both exist on the machine at once; a row picks which of them shows
// and may change the other one.
struct ChangeCase {
  std::string what;
  Showing showing;
  CursorCapture cursor;
  std::function<void(Machine&)> change;
  // False rows matter as much as true ones: they catch a snapshot that stores state which cannot
  // be seen, such as the drawing colour.
  bool picture_changes;
};

// One row per change made between two snapshots: what shows, whether the
// cursor is captured, the change, and whether the snapshots must differ.
const ChangeCase kChangeCases[] = {
    {"nothing", Showing::kGraphics, CursorCapture::kShown, [](Machine&) {}, false},
    {"one pixel", Showing::kGraphics, CursorCapture::kShown,
     [](Machine& m) { m.graphics.Line(5, 5, 5, 5); }, true},
    {"the background shade", Showing::kGraphics, CursorCapture::kShown,
     [](Machine& m) { m.graphics.SetBackgroundShade(2); }, true},
    {"the drawing colour only", Showing::kGraphics, CursorCapture::kShown,
     [](Machine& m) { m.graphics.SetColour(2); }, false},
    {"the geometry", Showing::kGraphics, CursorCapture::kShown,
     [](Machine& m) { m.graphics.Reset(GraphicsMode::kHigh640x200); }, true},
    {"text under the graphics", Showing::kGraphics, CursorCapture::kShown,
     [](Machine& m) { m.console.Write("hidden"); }, false},
    {"a character", Showing::kConsole, CursorCapture::kShown,
     [](Machine& m) { m.console.Write("x"); }, true},
    {"the cursor alone, shown", Showing::kConsole, CursorCapture::kShown,
     [](Machine& m) { m.console.MoveCursor(10, 3); }, true},
    {"the cursor alone, left out", Showing::kConsole, CursorCapture::kLeftOut,
     [](Machine& m) { m.console.MoveCursor(10, 3); }, false},
    {"pixels under the console", Showing::kConsole, CursorCapture::kShown,
     [](Machine& m) { m.graphics.Line(0, 0, 100, 100); }, false},
};

TEST(ScreenSnapshot, DiffersExactlyWhenWhatShowsChanged) {
  for (const ChangeCase& row : kChangeCases) {
    // A new machine for each row, so that one row's change cannot reach the next.
    ScriptedMachine scripted("");
    Machine& machine = scripted.machine();
    // Opened for the console rows too, since one of them draws beneath the console.
    ASSERT_EQ(OpenGraphicsScreen(machine, GraphicsMode::kMedium320x200), kGraphicsOk);
    ScreenSnapshot before;
    ScreenSnapshot after;
    TakeSnapshot(machine.graphics, machine.console, row.showing, row.cursor, before);
    row.change(machine);
    TakeSnapshot(machine.graphics, machine.console, row.showing, row.cursor, after);
    // Compares the outcome of != with the expected one, so a missed change and a false alarm both
    // fail.
    EXPECT_EQ(before != after, row.picture_changes) << row.what;
  }
}

TEST(ScreenSnapshot, HoldsOnlyWhatShows) {
  ScriptedMachine scripted("");
  Machine& machine = scripted.machine();
  ASSERT_EQ(OpenGraphicsScreen(machine, GraphicsMode::kHigh640x200), kGraphicsOk);
  // Written while graphics show, so the text has to be absent from the first snapshot and present
  // in the second.
  machine.console.Write("ab");
  ScreenSnapshot snapshot;
  TakeGraphicsSnapshot(machine.graphics, snapshot);
  EXPECT_EQ(snapshot.width_px, 640);
  EXPECT_EQ(snapshot.height_px, 200);
  EXPECT_EQ(snapshot.pixels.size(), 640u * 200u);
  EXPECT_TRUE(snapshot.cells.empty());

  // Taken into the same snapshot, the console's leaves no pixels behind.
  TakeConsoleSnapshot(machine.console, CursorCapture::kShown, snapshot);
  EXPECT_EQ(snapshot.showing, Showing::kConsole);
  EXPECT_TRUE(snapshot.pixels.empty());
  // One character for each of the 80 x 25 = 2000 cells, starting at the top left; cells not
  // written to hold spaces.
  ASSERT_EQ(snapshot.cells.size(), 80u * 25u);
  EXPECT_EQ(snapshot.cells.substr(0, 3), "ab ");
  // Counted from 1: after two characters the cursor stands on the third column.
  EXPECT_EQ(snapshot.cursor_column, 3);
  EXPECT_EQ(snapshot.cursor_row, 1);
}

}  // namespace
}  // namespace fiab
