/*
 * Runs the functions that open the two graphics screens against a scripted machine and looks at
 * the picture, the drawing state and the failure path. The table of screens drives the first three
 * tests, so what is checked for one mode is checked for the other. When the device cannot open,
 * the opener reports on the text console, beeps and throws ProgramExit. The last test follows the
 * same failure through a whole program run, where it becomes the exit code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/program_exit.h"
#include "support/headless_run.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::ScriptedMachine;
using Lines = std::vector<std::string>;

struct ScreenCase {
  void (*open)(Machine&);
  GraphicsMode mode;
  int width_px;
  // Expected both as the colour of the frame and as the drawing colour left selected after
  // opening.
  int highest_colour;
};

// One row per screen: how it opens, its mode, its width and its highest colour index.
const ScreenCase kScreens[] = {
    {OpenMediumResScreen, GraphicsMode::kMedium320x200, 320, 3},
    {OpenHighResScreen, GraphicsMode::kHigh640x200, 640, 1},
};

TEST(ScreenModesTest, FrameStopsOneColumnShortOfTheRightEdge) {
  for (const ScreenCase& screen : kScreens) {
    ScriptedMachine scripted("");
    screen.open(scripted.machine());
    const Framebuffer& picture = scripted.graphics().framebuffer();
    ASSERT_EQ(picture.width, screen.width_px);
    ASSERT_EQ(picture.height, 200);
    // The frame's right side is at column 318 of 0 to 319, or 638 of 0 to 639; the last column
    // stays clear.
    const int right = screen.width_px - 2;
    for (const int y : {0, 1, 100, 198, 199}) {
      EXPECT_EQ(picture.At(0, y), screen.highest_colour) << y;
      EXPECT_EQ(picture.At(right, y), screen.highest_colour) << y;
      EXPECT_EQ(picture.At(right + 1, y), 0) << y;
    }
    // Away from the corners only the top and bottom rows are lit; row 100 must be empty between
    // the two sides.
    for (const int x : {1, screen.width_px / 2, right - 1}) {
      EXPECT_EQ(picture.At(x, 0), screen.highest_colour) << x;
      EXPECT_EQ(picture.At(x, 199), screen.highest_colour) << x;
      EXPECT_EQ(picture.At(x, 100), 0) << x;
    }
  }
}

TEST(ScreenModesTest, OpeningClearsTheScreenAndResetsTheDrawingState) {
  for (const ScreenCase& screen : kScreens) {
    ScriptedMachine scripted("");
    GraphicsDevice& graphics = scripted.graphics();
    // The medium screen is opened first and its state upset, so the second opening has something
    // to undo, even when it opens the same mode again.
    OpenMediumResScreen(scripted.machine());
    graphics.SetColour(2);
    graphics.SetBackgroundShade(2);
    graphics.SetViewport(10, 10, 100, 100, Clip::kOff);
    // Coordinates count from the viewport's corner, so this line runs from (10, 60) to (90, 60)
    // and covers the pixel (50, 60) read at the end.
    graphics.Line(0, 50, 80, 50);
    screen.open(scripted.machine());
    EXPECT_EQ(graphics.mode(), screen.mode);
    EXPECT_EQ(graphics.colour(), screen.highest_colour);
    EXPECT_EQ(graphics.background_shade(), 0);
    EXPECT_EQ(graphics.viewport().x1, 0);
    EXPECT_EQ(graphics.viewport().y1, 0);
    EXPECT_EQ(graphics.viewport().x2, screen.width_px - 1);
    EXPECT_EQ(graphics.viewport().y2, 199);
    EXPECT_EQ(graphics.viewport().clip, Clip::kOn);
    EXPECT_EQ(graphics.framebuffer().At(50, 60), 0);  // the line drawn before is gone
  }
}

TEST(ScreenModesTest, ScreenThatCannotOpenSoundsWritesTheErrorAndEndsWithOne) {
  for (const ScreenCase& screen : kScreens) {
    ScriptedMachine scripted("", /*fail_open=*/true);
    try {
      screen.open(scripted.machine());
      // Reached only if the opener returns; a failed opening has to leave by the exception.
      ADD_FAILURE() << "the program went on without a screen";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.exit_code, 1);
    }
    // The order matters: the failed opening comes first, then the tone, its wait and the silence.
    EXPECT_EQ(scripted.Events(), (Lines{"open-failed -2", "sound 1000", "delay 500", "nosound"}));
    EXPECT_EQ(scripted.Screen()[0], "EROARE : Nu exista adaptor grafic");
    // The message ends its line, so the cursor waits at the start of row 2. Rows count from 1
    // here, while Screen() counts from 0.
    EXPECT_EQ(scripted.console().CursorRow(), 2);
    EXPECT_EQ(scripted.console().CursorColumn(), 1);
  }
}

TEST(ScreenModesTest, DeviceCodesHaveRomanianTexts) {
  EXPECT_EQ(GraphicsErrorText(kGraphicsNoAdapter), "Nu exista adaptor grafic");
  EXPECT_EQ(GraphicsErrorText(kGraphicsModeUnavailable), "Modul grafic cerut nu este disponibil");
  EXPECT_EQ(GraphicsErrorText(kGraphicsDeviceFailed), "Ecranul grafic nu poate fi pornit");
  // A code without a text of its own still gets a message, with the number written into it.
  EXPECT_EQ(GraphicsErrorText(-99), "Eroare grafica necunoscuta (cod -99)");
}

TEST(ScreenModesTest, WholeProgramWithoutAScreenEndsWithExitCodeOne) {
  const testing::ScriptRun run =
      testing::RunScript(" ", testing::ScratchDir("no_screen"), {.fail_open = true});
  EXPECT_EQ(run.exit_code, 1);
  // The same events as when the opener is called alone, followed by the exit that the exception
  // leads to.
  EXPECT_EQ(run.events, (Lines{"open-failed -2", "sound 1000", "delay 500", "nosound", "exit 1"}));
  EXPECT_EQ(run.Row(1), "EROARE : Nu exista adaptor grafic");
  EXPECT_FALSE(run.graphics.has_value());
}

}  // namespace
}  // namespace fiab
