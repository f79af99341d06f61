/*
 * Checks the bars that Bar3D draws by reading the framebuffer back pixel by pixel: the front face,
 * the depth edges, the fill patterns and the clipping. Each picture starts on a new device, whose
 * screen is all colour 0, and the fill style or viewport is set before the bar is drawn. Where a
 * test sets no colour, it relies on the device's initial drawing colour being 3.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/graphics_device.h"

namespace fiab {
namespace {

struct Box {
  int x1, y1, x2, y2;
  // Both corners belong to the box: 100 to 130 is 31 pixels wide.
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool OnBorder(int x, int y) const {
    return Contains(x, y) && (x == x1 || x == x2 || y == y1 || y == y2);
  }
};

int At(const GraphicsDevice& device, int x, int y) { return device.framebuffer().At(x, y); }

TEST(GraphicsBar, FillAndOutlineCoverExactlyTheFrontFace) {
  const Box face{100, 60, 130, 90};
  GraphicsDevice device;
  device.SetColour(3);
  device.SetFillStyle(FillPattern::kSolid, 2);
  device.Bar3D(face.x1, face.y1, face.x2, face.y2, 0, Bar3DTop::kWithout);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The border is tested first, because border pixels also count as contained and would
      // otherwise be expected in the fill colour.
      const int expected = face.OnBorder(x, y) ? 3 : face.Contains(x, y) ? 2 : 0;
      ASSERT_EQ(At(device, x, y), expected) << x << "," << y;
    }
  }
}

TEST(GraphicsBar, CornersInAnyOrderGiveTheSamePicture) {
  GraphicsDevice reference;
  reference.SetFillStyle(FillPattern::kCloseDots, 2);
  reference.Bar3D(40, 50, 90, 120, 4, Bar3DTop::kDrawn);
  // Both axes swapped, then only y, then only x, against the reference's upper left and lower
  // right.
  const int kCorners[][4] = {{90, 120, 40, 50}, {40, 120, 90, 50}, {90, 50, 40, 120}};
  for (const auto& c : kCorners) {
    GraphicsDevice device;
    device.SetFillStyle(FillPattern::kCloseDots, 2);
    device.Bar3D(c[0], c[1], c[2], c[3], 4, Bar3DTop::kDrawn);
    EXPECT_EQ(device.framebuffer().pixels, reference.framebuffer().pixels);
  }
}

TEST(GraphicsBar, DepthGoesToTheUpperRightWithTheTopWhenAsked) {
  // Depth 4 rises 3 pixels (three quarters of the depth).
  const Box face{100, 60, 130, 90};
  for (const Bar3DTop top : {Bar3DTop::kWithout, Bar3DTop::kDrawn}) {
    GraphicsDevice device;
    device.SetFillStyle(FillPattern::kSolid, 2);
    device.Bar3D(face.x1, face.y1, face.x2, face.y2, 4, top);
    // The back edge is the right edge moved by (4, -3): x = 130 + 4, y from 60 - 3 to 90 - 3.
    for (int y = 57; y <= 87; ++y) EXPECT_EQ(At(device, 134, y), 3) << y;  // back edge
    EXPECT_EQ(At(device, 134, 88), 0);
    EXPECT_EQ(At(device, 134, 56), 0);
    // Halfway along, the diagonal has moved 1.5 pixels up or down, and the half goes away from the
    // end it starts at. Starting at (130, 60) that gives 60 - 2 = 58; the lower one starts at
    // (134, 87), which gives 87 + 2 = 89.
    EXPECT_EQ(At(device, 132, 58), 3);  // upper diagonal from (130, 60)
    EXPECT_EQ(At(device, 132, 89), 3);  // lower diagonal back to (130, 90)
    const int top_colour = top == Bar3DTop::kDrawn ? 3 : 0;
    EXPECT_EQ(At(device, 115, 57), top_colour);  // back top edge
    EXPECT_EQ(At(device, 102, 58), top_colour);  // left diagonal from (100, 60)
    EXPECT_EQ(At(device, 99, 75), 0);            // nothing to the left
    EXPECT_EQ(At(device, 115, 91), 0);           // nor below
  }
}

TEST(GraphicsBar, PatternsRepeatWithTheirPeriodAndKeepTheirDensity) {
  struct Case {
    FillPattern pattern;
    int dots_per_tile;
  };
  // One row a dotted pattern: dots in each 8x8 tile.
  const Case kCases[] = {{FillPattern::kWideDots, 2}, {FillPattern::kCloseDots, 8}};
  for (const Case& c : kCases) {
    GraphicsDevice device;
    device.SetFillStyle(c.pattern, 3);
    device.Bar3D(10, 10, 200, 150, 0, Bar3DTop::kWithout);
    // Starts at 11 to skip the outline at 10, and stops while the pixel 8 further on is still
    // inside the far edge.
    for (int y = 11; y + 8 < 150; ++y) {
      for (int x = 11; x + 8 < 200; ++x) {
        ASSERT_EQ(At(device, x, y), At(device, x + 8, y)) << x << "," << y;
        ASSERT_EQ(At(device, x, y), At(device, x, y + 8)) << x << "," << y;
      }
    }
    int dots = 0;
    // One whole tile, 16 to 23 both ways, well clear of the outline, which has the same colour as
    // the dots.
    for (int y = 16; y < 24; ++y) {
      for (int x = 16; x < 24; ++x) dots += At(device, x, y) == 3 ? 1 : 0;
    }
    EXPECT_EQ(dots, c.dots_per_tile);
  }
}

TEST(GraphicsBar, PatternIsAnchoredToTheScreenAndClearsWhatIsUnderIt) {
  GraphicsDevice device;
  device.SetFillStyle(FillPattern::kSolid, 1);
  device.Bar3D(0, 0, 319, 199, 0, Bar3DTop::kWithout);
  device.SetFillStyle(FillPattern::kCloseDots, 3);
  device.Bar3D(10, 10, 60, 60, 0, Bar3DTop::kWithout);
  GraphicsDevice shifted;
  shifted.SetFillStyle(FillPattern::kCloseDots, 3);
  // The offsets 3 and 5 are not multiples of the 8-pixel period, so a pattern anchored to the bar
  // or the window would not match below.
  ASSERT_TRUE(shifted.SetViewport(3, 5, 319, 199, Clip::kOn));
  shifted.Bar3D(10, 10, 60, 60, 0, Bar3DTop::kWithout);  // screen (13, 15)-(63, 65)
  // The range common to the insides of both bars, without either outline.
  for (int y = 16; y < 60; ++y) {
    for (int x = 14; x < 60; ++x) {
      ASSERT_EQ(At(device, x, y), At(shifted, x, y)) << x << "," << y;
      ASSERT_NE(At(device, x, y), 1) << x << "," << y;  // colour 0 between the dots
    }
  }
}

TEST(GraphicsBar, ClipsToTheWindowAndAcceptsExtremeCoordinates) {
  const Box window{50, 50, 99, 99};
  GraphicsDevice device;
  ASSERT_TRUE(device.SetViewport(window.x1, window.y1, window.x2, window.y2, Clip::kOn));
  device.SetFillStyle(FillPattern::kSolid, 2);
  // The width of this bar does not fit in an int. Its outline and depth edges lie outside the
  // window, so only the fill may show.
  device.Bar3D(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, Bar3DTop::kDrawn);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int expected = window.Contains(x, y) ? 2 : 0;
      ASSERT_EQ(At(device, x, y), expected) << x << "," << y;
    }
  }
  // Reversed corners with a negative depth must still leave the middle of the window in the fill
  // colour.
  device.Bar3D(INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN, Bar3DTop::kDrawn);
  EXPECT_EQ(At(device, 75, 75), 2);
}

}  // namespace
}  // namespace fiab
