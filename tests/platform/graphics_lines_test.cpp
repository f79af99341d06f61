/*
 * Checks lines, rectangles and circles against pixels worked out apart from the device. PixelsOf
 * turns the framebuffer into a set of coordinates, SteppedLine computes a line on an unbounded
 * plane, and OnScreen cuts that down to the screen. Comparing whole sets catches stray pixels as
 * well as missing ones. Circles are checked by listed pixels, by the extent of the outline, or by
 * single points when they are huge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "platform/graphics_device.h"

namespace fiab {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Any colour but 0 counts, so the sets say where something was drawn and not in which colour.
PixelSet PixelsOf(const GraphicsDevice& device) {
  PixelSet pixels;
  const Framebuffer& screen = device.framebuffer();
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.At(x, y) != 0) pixels.insert({x, y});
    }
  }
  return pixels;
}

// The pixels on the 320x200 screen of a set drawn on an unbounded plane.
PixelSet OnScreen(const PixelSet& plane) {
  PixelSet visible;
  for (const auto& [x, y] : plane) {
    if (x >= 0 && x < 320 && y >= 0 && y < 200) visible.insert({x, y});
  }
  return visible;
}

// Bresenham by the book: step along the major axis and move the minor one
// when the error term says the line has passed the midpoint.
PixelSet SteppedLine(int x1, int y1, int x2, int y2) {
  PixelSet pixels;
  const int run_x = std::abs(x2 - x1), run_y = std::abs(y2 - y1);
  const int sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
  // A 45 degree line counts as horizontal, which also decides the side on which a thick line
  // grows.
  const bool horizontal = run_x >= run_y;
  const int run = horizontal ? run_x : run_y, rise = horizontal ? run_y : run_x;
  // From (0, 0) to (4, 2) the error starts at 2 * 2 - 4 = 0, so the first step already moves the
  // minor axis, and y runs 0, 1, 1, 2, 2. An exact half thus goes away from the starting point,
  // and a line drawn backwards may use other pixels.
  int major = 0, minor = 0, error = 2 * rise - run;
  // `<=` includes the end point; a line of zero length still gives one pixel.
  for (; major <= run; ++major) {
    pixels.insert(horizontal ? std::pair{x1 + sx * major, y1 + sy * minor}
                             : std::pair{x1 + sx * minor, y1 + sy * major});
    if (error >= 0) {
      ++minor;
      error -= 2 * run;
    }
    error += 2 * rise;
  }
  return pixels;
}

TEST(GraphicsLine, MatchesSteppedBresenhamInEveryDirection) {
  // Covers all the slopes within 14 pixels, both signs, and the single point at dx = dy = 0.
  for (int dy = -14; dy <= 14; ++dy) {
    for (int dx = -14; dx <= 14; ++dx) {
      GraphicsDevice device;
      device.Line(160, 100, 160 + dx, 100 + dy);
      EXPECT_EQ(PixelsOf(device), SteppedLine(160, 100, 160 + dx, 100 + dy)) << dx << "," << dy;
    }
  }
}

TEST(GraphicsLine, LongLinesShowExactlyTheirVisiblePart) {
  // The fixed seed makes the same lines come up on each run, so a failure can be repeated.
  std::mt19937 random(20240501);
  std::uniform_int_distribution<int> coordinate(-3000, 3000);
  for (int i = 0; i < 200; ++i) {
    const int x1 = coordinate(random), y1 = coordinate(random);
    const int x2 = coordinate(random), y2 = coordinate(random);
    GraphicsDevice device;
    device.Line(x1, y1, x2, y2);
    // A clipped line must keep the pixels of the whole one. Starting afresh from the point where
    // it enters the screen would change the rounding and shift some of them.
    EXPECT_EQ(PixelsOf(device), OnScreen(SteppedLine(x1, y1, x2, y2)))
        << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

TEST(GraphicsLine, ExtremeCoordinatesDrawTheirVisiblePartAtOnce) {
  GraphicsDevice device;
  // The run is 4,294,967,295 pixels, more than an int holds and far too many to step through one
  // by one.
  device.Line(INT_MIN, 7, INT_MAX, 7);
  for (int x = 0; x < 320; ++x) EXPECT_EQ(device.framebuffer().At(x, 7), 3) << x;

  GraphicsDevice diagonal;
  diagonal.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  PixelSet expected;
  // The screen is 200 high, so the diagonal leaves it at the bottom, after (199, 199).
  for (int i = 0; i < 200; ++i) expected.insert({i, i});
  EXPECT_EQ(PixelsOf(diagonal), expected);

  GraphicsDevice shifted;
  // The viewport moves the origin to (300, 190) and, with clipping off, does not limit the
  // drawing. Point (k, k) lands at (300 + k, 190 + k), so screen row i has x = 110 + i, up to 309
  // in the last row.
  ASSERT_TRUE(shifted.SetViewport(300, 190, 319, 199, Clip::kOff));
  shifted.Line(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  shifted.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // every edge off the screen
  PixelSet shifted_expected;
  for (int i = 0; i < 200; ++i) shifted_expected.insert({110 + i, i});
  EXPECT_EQ(PixelsOf(shifted), shifted_expected);
}

TEST(GraphicsLine, ThickLinesAddTheNeighboursAcrossTheMajorAxis) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // One row a line: its end points.
  const Case kCases[] = {
      {10, 50, 60, 70}, {10, 50, 60, 50}, {100, 20, 90, 180}, {200, 20, 200, 90}, {30, 30, 80, 80}};
  for (const Case& c : kCases) {
    GraphicsDevice thin, thick;
    thin.Line(c.x1, c.y1, c.x2, c.y2);
    thick.SetLineThickness(LineThickness::kThick);
    thick.Line(c.x1, c.y1, c.x2, c.y2);
    // The same choice of major axis as in SteppedLine; the last case, at exactly 45 degrees, must
    // grow up and down.
    const bool horizontal = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    PixelSet expected;
    for (const auto& [x, y] : PixelsOf(thin)) {
      for (const int side : {-1, 0, 1}) {
        expected.insert(horizontal ? std::pair{x, y + side} : std::pair{x + side, y});
      }
    }
    EXPECT_EQ(PixelsOf(thick), expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(GraphicsLine, ThickLineOnTheScreenEdgeKeepsItsVisibleSide) {
  GraphicsDevice device;
  device.SetLineThickness(LineThickness::kThick);
  // The line itself is off the screen at y = -1, but its thickness covers rows -2 to 0. Rejecting
  // it by its centre would lose row 0.
  device.Line(0, -1, 319, -1);
  for (int x = 0; x < 320; ++x) {
    EXPECT_EQ(device.framebuffer().At(x, 0), 3);
    EXPECT_EQ(device.framebuffer().At(x, 1), 0);
  }
}

TEST(GraphicsRectangle, IsTheFourEdgesWithCornersInAnyOrder) {
  PixelSet expected;
  for (int x = 20; x <= 60; ++x) expected.insert({x, 30}), expected.insert({x, 45});
  for (int y = 30; y <= 45; ++y) expected.insert({20, y}), expected.insert({60, y});
  GraphicsDevice forward, backward;
  forward.Rectangle(20, 30, 60, 45);
  backward.Rectangle(60, 45, 20, 30);
  EXPECT_EQ(PixelsOf(forward), expected);
  EXPECT_EQ(PixelsOf(backward), expected);
}

TEST(GraphicsRectangle, ThickEdgesSpreadToBothSides) {
  GraphicsDevice device;
  device.SetLineThickness(LineThickness::kThick);
  device.Rectangle(20, 30, 60, 45);
  // Rows and columns are probed near the middle of each side, away from the corners, where two
  // edges overlap.
  for (const int y : {29, 30, 31, 44, 45, 46}) EXPECT_EQ(device.framebuffer().At(40, y), 3) << y;
  for (const int x : {19, 20, 21, 59, 60, 61}) EXPECT_EQ(device.framebuffer().At(x, 37), 3) << x;
  // The pixels just past the thickness: 32 and 22 inside the rectangle, 28 above it.
  EXPECT_EQ(device.framebuffer().At(40, 32), 0);
  EXPECT_EQ(device.framebuffer().At(40, 28), 0);
  EXPECT_EQ(device.framebuffer().At(22, 37), 0);
}

TEST(GraphicsCircle, RadiusTwoIsTheTwelvePixelRing) {
  GraphicsDevice device;
  device.Circle(50, 40, 2);
  const PixelSet expected = {{48, 39}, {48, 40}, {48, 41}, {52, 39}, {52, 40}, {52, 41},
                             {49, 38}, {50, 38}, {51, 38}, {49, 42}, {50, 42}, {51, 42}};
  EXPECT_EQ(PixelsOf(device), expected);
}

TEST(GraphicsCircle, RadiusTwoOnTheWideScreenIsFiveByThree) {
  GraphicsDevice device;
  device.Reset(GraphicsMode::kHigh640x200);
  device.Circle(50, 40, 2);
  // The vertical radius is 2 * 5 / 12 = 0.83, rounded to 1, so the ring spans rows 39 to 41 only.
  const PixelSet expected = {{49, 39}, {50, 39}, {51, 39}, {48, 40},
                             {52, 40}, {49, 41}, {50, 41}, {51, 41}};
  EXPECT_EQ(PixelsOf(device), expected);
}

// The width and height of the drawn outline: the radius across, the radius
// times the pixel's width to height (5:6 and 5:12) rounded, halves up, on
// the vertical.
TEST(GraphicsCircle, VerticalRadiusFollowsThePixelAspect) {
  struct Case {
    GraphicsMode mode;
    int radius;
    int width_px, height_px;
  };
  // Each side is twice its radius plus one. Radius 3 at 320x200 is 2.5 vertically, which rounds to
  // 3 and gives 7 rows; radius 4 is 3.33, also 3, and so has the same height. Radius 1 at 640x200
  // is 0.42, which rounds to 0 and leaves a single row.
  const Case cases[] = {
      {GraphicsMode::kMedium320x200, 0, 1, 1},      {GraphicsMode::kMedium320x200, 1, 3, 3},
      {GraphicsMode::kMedium320x200, 2, 5, 5},      {GraphicsMode::kMedium320x200, 3, 7, 7},
      {GraphicsMode::kMedium320x200, 4, 9, 7},      {GraphicsMode::kMedium320x200, 6, 13, 11},
      {GraphicsMode::kMedium320x200, 60, 121, 101}, {GraphicsMode::kHigh640x200, 0, 1, 1},
      {GraphicsMode::kHigh640x200, 1, 3, 1},        {GraphicsMode::kHigh640x200, 2, 5, 3},
      {GraphicsMode::kHigh640x200, 3, 7, 3},        {GraphicsMode::kHigh640x200, 4, 9, 5},
      {GraphicsMode::kHigh640x200, 6, 13, 7},       {GraphicsMode::kHigh640x200, 12, 25, 11},
      {GraphicsMode::kHigh640x200, 96, 193, 81},
  };
  for (const Case& c : cases) {
    GraphicsDevice device;
    device.Reset(c.mode);
    device.Circle(device.MaxX() / 2, 100, c.radius);
    const PixelSet pixels = PixelsOf(device);
    ASSERT_FALSE(pixels.empty()) << c.radius;
    // The limits start reversed, so the first pixel sets all four; the check above makes sure
    // there is one.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const auto& [x, y] : pixels) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    EXPECT_EQ(right - left + 1, c.width_px) << device.MaxX() << " " << c.radius;
    EXPECT_EQ(bottom - top + 1, c.height_px) << device.MaxX() << " " << c.radius;
    // The two ends add up to twice the centre only if the outline reaches equally far on both
    // sides.
    EXPECT_EQ(left + right, 2 * (device.MaxX() / 2)) << c.radius;
    EXPECT_EQ(top + bottom, 200) << c.radius;
  }
}

TEST(GraphicsCircle, HugeCirclesDrawTheirVisibleArcAndNegativeRadiiNothing) {
  // Radius 1,200,000 across is 1,000,000 up and down on the 320x200 screen.
  GraphicsDevice device;
  // The topmost point is at y = 1,000,100 - 1,000,000 = 100, so just that row may be lit at x =
  // 160.
  device.Circle(160, 1'000'100, 1'200'000);
  EXPECT_EQ(device.framebuffer().At(160, 100), 3);
  EXPECT_EQ(device.framebuffer().At(160, 99), 0);
  EXPECT_EQ(device.framebuffer().At(160, 101), 0);

  for (const GraphicsMode mode : {GraphicsMode::kMedium320x200, GraphicsMode::kHigh640x200}) {
    GraphicsDevice extreme;
    extreme.Reset(mode);
    // Centre plus or minus radius goes past the int range here. Neither circle reaches the screen:
    // the first ends at x = -1, and the tops of both are far below the last row.
    extreme.Circle(INT_MIN, INT_MAX, INT_MAX);
    extreme.Circle(INT_MAX, INT_MAX, INT_MAX);
    // Radius 0 would light the centre pixel, so a negative radius treated as 0 would show at (100,
    // 100).
    extreme.Circle(100, 100, -5);
    extreme.Circle(100, 100, INT_MIN);
    EXPECT_EQ(extreme.framebuffer().At(100, 100), 0);
  }
}

}  // namespace
}  // namespace fiab
