/*
 * Draws on a GraphicsDevice and reads the pixels back to check its reset state, window, clipping
 * and colour range. Drawing calls take coordinates relative to the window, while the framebuffer
 * is read in screen coordinates, so an expected position is the window's top left corner plus the
 * point drawn. Counting the pixels of a colour adds the proof that nothing was drawn elsewhere.
 * Tests that skip Reset rely on a new device being 320x200 with colour 3 selected.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/graphics_device.h"

namespace fiab {
namespace {

// Scans the whole framebuffer whatever the window is. Pixels are compared as int, so a colour
// outside 0 to 255 counts 0 and does not wrap.
int CountColour(const GraphicsDevice& device, int colour) {
  int count = 0;
  for (const std::uint8_t pixel : device.framebuffer().pixels) count += pixel == colour ? 1 : 0;
  return count;
}

TEST(GraphicsReset, GivesBlankScreenOfTheModeAndTheDefaultState) {
  struct Case {
    GraphicsMode mode;
    int width_px, max_colour;
  };
  // One row a mode: its width and highest colour index.
  const Case kCases[] = {{GraphicsMode::kMedium320x200, 320, 3},
                         {GraphicsMode::kHigh640x200, 640, 1}};
  for (const Case& c : kCases) {
    GraphicsDevice device;
    // The settings are moved off their defaults first; otherwise a Reset that left them alone
    // could still pass. The line leaves pixels for it to wipe.
    device.SetViewport(10, 10, 50, 50, Clip::kOff);
    device.SetColour(2);
    device.SetBackgroundShade(2);
    device.SetFillStyle(FillPattern::kWideDots, 2);
    device.SetTextStyle(Font::kSmallStroked, TextDirection::kUpward, 5);
    device.SetTextJustify(HorizontalJustify::kCentre, VerticalJustify::kMiddle);
    device.Line(0, 0, 30, 30);

    device.Reset(c.mode);

    EXPECT_EQ(device.mode(), c.mode);
    EXPECT_EQ(device.MaxX(), c.width_px - 1);
    EXPECT_EQ(device.MaxY(), 199);
    EXPECT_EQ(device.MaxColour(), c.max_colour);
    // Must come before the drawing below: all 320 * 200 = 64000 pixels, or 128000 in the wide
    // mode, have to be 0.
    EXPECT_EQ(CountColour(device, 0), c.width_px * 200);
    EXPECT_EQ(device.viewport().x1, 0);
    EXPECT_EQ(device.viewport().y2, 199);
    EXPECT_EQ(device.viewport().x2, c.width_px - 1);
    EXPECT_EQ(device.viewport().clip, Clip::kOn);
    EXPECT_EQ(device.colour(), c.max_colour);
    EXPECT_EQ(device.background_shade(), 0);
    // Bitmap font size 1, left/top: an 'I' at (0, 0) stays in the 8x8 cell.
    EXPECT_EQ(device.TextHeight("I"), 8);
    device.OutTextXY(0, 0, "I");
    // Without this the loop below would also pass if no text had been drawn.
    EXPECT_GT(CountColour(device, c.max_colour), 0);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < c.width_px; ++x) {
        if (x >= 8 || y >= 8) {
          EXPECT_EQ(device.framebuffer().At(x, y), 0) << x << "," << y;
        }
      }
    }
    // Solid fill in the highest colour: a bar's inside is all of it.
    device.Bar3D(100, 100, 110, 110, 0, Bar3DTop::kWithout);
    // The centre of the 11x11 bar is clear of its outline, so this pixel shows the fill.
    EXPECT_EQ(device.framebuffer().At(105, 105), c.max_colour);
  }
}

TEST(GraphicsWindow, CoordinatesAreRelativeToTheWindow) {
  GraphicsDevice device;
  ASSERT_TRUE(device.SetViewport(100, 50, 200, 150, Clip::kOn));
  // Equal ends give a single pixel, at 100 + 3 = 103 and 50 + 4 = 54.
  device.Line(3, 4, 3, 4);
  EXPECT_EQ(device.framebuffer().At(103, 54), 3);
  EXPECT_EQ(CountColour(device, 3), 1);
}

TEST(GraphicsWindow, ClippingOnKeepsDrawingInsideTheWindow) {
  GraphicsDevice device;
  ASSERT_TRUE(device.SetViewport(10, 20, 19, 29, Clip::kOn));
  // On the screen this runs from x = -90 to 110 in row 25, and the next line from y = -80 to 120
  // in column 15. The window's edge pixels are part of it.
  device.Line(-100, 5, 100, 5);
  device.Line(5, -100, 5, 100);
  for (int x = 0; x < 320; ++x) EXPECT_EQ(device.framebuffer().At(x, 25) == 3, x >= 10 && x <= 19);
  for (int y = 0; y < 200; ++y) EXPECT_EQ(device.framebuffer().At(15, y) == 3, y >= 20 && y <= 29);
}

TEST(GraphicsWindow, ClippingOffDrawsAnywhereOnTheScreen) {
  GraphicsDevice device;
  ASSERT_TRUE(device.SetViewport(10, 20, 19, 29, Clip::kOff));
  device.Line(-100, 5, 1000, 5);
  device.Line(5, -100, 5, 1000);
  for (int x = 0; x < 320; ++x) EXPECT_EQ(device.framebuffer().At(x, 25), 3) << x;
  for (int y = 0; y < 200; ++y) EXPECT_EQ(device.framebuffer().At(15, y), 3) << y;
}

TEST(GraphicsWindow, RefusesReversedOrOffScreenWindowsAndKeepsTheOldOne) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // One row a refused window: its corners.
  const Case kRefused[] = {{20, 10, 10, 20},
                           {10, 20, 20, 10},
                           {-1, 0, 10, 10},
                           {0, -1, 10, 10},
                           {0, 0, 320, 199},
                           {0, 0, 319, 200},
                           {INT_MIN, 0, INT_MAX, 199},
                           {400, 0, 500, 10}};
  GraphicsDevice device;
  ASSERT_TRUE(device.SetViewport(5, 6, 70, 80, Clip::kOff));
  // One device serves all the rows, and kOn is asked for over an old kOff, so a refusal that
  // changed even the clip flag would show. In the INT_MIN row x2 - x1 does not fit an int.
  for (const Case& c : kRefused) {
    EXPECT_FALSE(device.SetViewport(c.x1, c.y1, c.x2, c.y2, Clip::kOn));
    EXPECT_EQ(device.viewport().x1, 5);
    EXPECT_EQ(device.viewport().y1, 6);
    EXPECT_EQ(device.viewport().x2, 70);
    EXPECT_EQ(device.viewport().y2, 80);
    EXPECT_EQ(device.viewport().clip, Clip::kOff);
  }
  // Corners are inclusive: 319 and 199 are the last column and row, and equal corners make a
  // one-pixel window.
  EXPECT_TRUE(device.SetViewport(0, 0, 319, 199, Clip::kOn));
  EXPECT_TRUE(device.SetViewport(7, 7, 7, 7, Clip::kOn));

  // The limit follows the mode, so x2 = 639 is now accepted and 640 is the first one refused.
  GraphicsDevice high;
  high.Reset(GraphicsMode::kHigh640x200);
  EXPECT_TRUE(high.SetViewport(0, 0, 639, 199, Clip::kOn));
  EXPECT_FALSE(high.SetViewport(0, 0, 640, 199, Clip::kOn));
}

TEST(GraphicsWindow, ClearFillsExactlyTheWindowWithColourZero) {
  for (const Clip clip : {Clip::kOn, Clip::kOff}) {
    GraphicsDevice device;
    device.Bar3D(0, 0, 319, 199, 0, Bar3DTop::kWithout);  // all colour 3
    ASSERT_TRUE(device.SetViewport(30, 40, 59, 49, clip));
    device.ClearViewport();
    // Both corners count: 59 - 30 + 1 = 30 columns and 49 - 40 + 1 = 10 rows.
    EXPECT_EQ(CountColour(device, 0), 30 * 10);
    EXPECT_EQ(device.framebuffer().At(30, 40), 0);
    EXPECT_EQ(device.framebuffer().At(59, 49), 0);
    EXPECT_EQ(device.framebuffer().At(29, 40), 3);
    EXPECT_EQ(device.framebuffer().At(60, 49), 3);
    EXPECT_EQ(device.framebuffer().At(30, 50), 3);
  }
}

TEST(GraphicsColours, IndicesWrapIntoTheModesRange) {
  struct Case {
    GraphicsMode mode;
    int asked, drawn;
  };
  // One row a colour asked for and the index that is drawn.
  const Case kCases[] = {
      {GraphicsMode::kMedium320x200, 2, 2},  {GraphicsMode::kMedium320x200, 7, 3},
      {GraphicsMode::kMedium320x200, -1, 3}, {GraphicsMode::kHigh640x200, 1, 1},
      {GraphicsMode::kHigh640x200, 3, 1},    {GraphicsMode::kHigh640x200, 2, 0}};
  // With four colours 7 wraps to 3 and -1 to 3, where a plain % would leave -1 negative; with two
  // colours 3 gives 1 and 2 gives 0.
  for (const Case& c : kCases) {
    GraphicsDevice device;
    device.Reset(c.mode);
    device.SetColour(c.asked);
    EXPECT_EQ(device.colour(), c.drawn);
    device.Line(1, 1, 1, 1);
    EXPECT_EQ(device.framebuffer().At(1, 1), c.drawn);
  }
}

}  // namespace
}  // namespace fiab
