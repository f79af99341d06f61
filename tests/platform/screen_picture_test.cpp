/*
 * Follows a picture from the screen to RGB pixels: a test draws on the device or writes to the
 * console, takes a snapshot and has PaintPicture turn it into colours. The graphics test compares
 * the result with ColourOf, the console test with the font's own glyph bits. Snapshot and picture
 * are filled in place, and the console test uses both twice to see that the second taking replaces
 * the first.
 */
#include "platform/screen_picture.h"

#include <gtest/gtest.h>

#include "platform/graphics_screen.h"
#include "raster/console_font.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::ScriptedMachine;

bool Same(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Pixels lie row after row, so in a 320x200 picture (319, 199) is entry 199 * 320 + 319 = 63999,
// the last one. The caller must keep x and y inside the picture.
Rgb PixelAt(const RgbPicture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y * picture.width_px + x)];
}

TEST(ScreenPicture, GraphicsShowEveryIndexInTheSetsShades) {
  for (const ShadeSet set : {ShadeSet::kReadable, ShadeSet::kClassic}) {
    ScriptedMachine scripted("");
    Machine& machine = scripted.machine();
    ASSERT_EQ(OpenGraphicsScreen(machine, GraphicsMode::kMedium320x200), kGraphicsOk);
    GraphicsDevice& graphics = machine.graphics;
    graphics.SetBackgroundShade(2);
    for (int index = 1; index <= 3; ++index) {
      graphics.SetColour(index);
      // A line of one pixel, placed so that in row 0 the column number equals the colour index;
      // column 0 is left as background.
      graphics.Line(index, 0, index, 0);
    }
    ScreenSnapshot snapshot;
    TakeGraphicsSnapshot(graphics, snapshot);
    RgbPicture picture;
    PaintPicture(snapshot, set, picture);
    ASSERT_EQ(picture.width_px, 320);
    ASSERT_EQ(picture.height_px, 200);
    ASSERT_EQ(picture.pixels.size(), 320u * 200u);
    for (int index = 0; index <= 3; ++index) {
      EXPECT_TRUE(
          Same(PixelAt(picture, index, 0), ColourOf(GraphicsMode::kMedium320x200, index, 2, set)))
          << index;
    }
    EXPECT_TRUE(
        Same(PixelAt(picture, 319, 199), ColourOf(GraphicsMode::kMedium320x200, 0, 2, set)));
  }
}

TEST(ScreenPicture, ConsoleIsTheFontLightGreyOnBlackWithTheCursorUnderlined) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  // Column 2 makes the glyph start at x = 8, which shows that columns count from 1 and cells are 8
  // pixels wide.
  console.MoveCursor(2, 1);
  console.Write("H");  // the cursor stands at column 3 of row 1
  ScreenSnapshot snapshot;
  TakeConsoleSnapshot(console, CursorCapture::kShown, snapshot);
  RgbPicture picture;
  PaintPicture(snapshot, ShadeSet::kReadable, picture);
  ASSERT_EQ(picture.width_px, kConsolePictureWidth_px);
  ASSERT_EQ(picture.height_px, kConsolePictureHeight_px);

  const Rgb ink{170, 170, 170};
  const Rgb paper{0, 0, 0};
  const std::uint8_t* glyph = ConsoleGlyph8x16('H');
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The highest bit of a glyph row is its leftmost pixel: x = 0 tests 0x80 and x = 7 tests
      // 0x01.
      const bool set = (glyph[y] & (0x80 >> x)) != 0;
      EXPECT_TRUE(Same(PixelAt(picture, 8 + x, y), set ? ink : paper)) << x << "," << y;
      // The cursor's cell: only its two bottom rows are lit.
      EXPECT_TRUE(Same(PixelAt(picture, 16 + x, y), y >= 14 ? ink : paper)) << x << "," << y;
    }
  }
  // Left out, the cursor leaves its cell blank.
  TakeConsoleSnapshot(console, CursorCapture::kLeftOut, snapshot);
  PaintPicture(snapshot, ShadeSet::kReadable, picture);
  // Row 15 is one of the two rows the cursor lit before, so a leftover from the first painting
  // would show here.
  EXPECT_TRUE(Same(PixelAt(picture, 16, 15), paper));
}

}  // namespace
}  // namespace fiab
