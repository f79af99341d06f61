#include "charts/chart_kinds.h"

#include <gtest/gtest.h>

#include "chart_test_support.h"

namespace fiab {
namespace {

using testing::InkIn;
using testing::ListOf;
using testing::PixelAt;

// Charts go in the 100x80 rectangle (50, 40)-(150, 120); `At` and `Ink`
// take coordinates relative to its upper left corner.
constexpr int kLeft = 50, kTop = 40, kRight = 150, kBottom = 120;
constexpr int kWidth = kRight - kLeft, kHeight = kBottom - kTop;

class ChartKindsTest : public ::testing::Test {
 protected:
  void SetUp() override { g.Reset(GraphicsMode::kMedium320x200); }

  int At(int x, int y) const { return PixelAt(g.framebuffer(), kLeft + x, kTop + y); }
  int Ink(int x1, int y1, int x2, int y2) const {
    return InkIn(g.framebuffer(), kLeft + x1, kTop + y1, kLeft + x2, kTop + y2);
  }
  // The outline of a radius-2 circle passes its four compass points.
  void ExpectMarkAt(int x, int y) const {
    SCOPED_TRACE(::testing::Message() << "mark at (" << x << ", " << y << ")");
    EXPECT_EQ(At(x - 2, y), 3);
    EXPECT_EQ(At(x + 2, y), 3);
    EXPECT_EQ(At(x, y - 2), 3);
    EXPECT_EQ(At(x, y + 2), 3);
  }
  // Every pixel of the bottom and left edges, and nothing inside.
  void ExpectAxesOnly() const {
    EXPECT_EQ(Ink(0, kHeight, kWidth, kHeight), kWidth + 1);
    EXPECT_EQ(Ink(0, 0, 0, kHeight), kHeight + 1);
    EXPECT_EQ(InkIn(g.framebuffer(), 0, 0, 319, 199), kWidth + kHeight + 1);
  }
  void ExpectWindow(int x1, int y1, int x2, int y2, Clip clip) const {
    EXPECT_EQ(g.viewport().x1, x1);
    EXPECT_EQ(g.viewport().y1, y1);
    EXPECT_EQ(g.viewport().x2, x2);
    EXPECT_EQ(g.viewport().y2, y2);
    EXPECT_EQ(g.viewport().clip, clip);
  }

  GraphicsDevice g;
  // Points at (25, 64), (50, 40) and (100, 0) in the rectangle.
  const List200<double> values = ListOf({0.2, 0.5, 1.0});
  const Abscissae abscissae = ListOf<std::int32_t>({10, 20, 40});
};

TEST_F(ChartKindsTest, LineChartJoinsThePointsAndMarksBothAxes) {
  LineChart(g, kLeft, kTop, kRight, kBottom, values, abscissae, 3);
  EXPECT_EQ(At(25, 64), 3);
  EXPECT_EQ(At(50, 40), 3);
  EXPECT_EQ(At(100, 0), 3);
  EXPECT_EQ(At(75, 20), 3);  // halfway along the second segment
  for (int x : {25, 50, 100}) ExpectMarkAt(x, kHeight);
  for (int y : {64, 40, 0}) ExpectMarkAt(0, y);
  // No mark at the data point itself.
  EXPECT_EQ(At(23, 64), 0);
  EXPECT_EQ(At(25, 66), 0);
  EXPECT_EQ(Ink(0, kHeight, kWidth, kHeight), kWidth + 1);
  EXPECT_EQ(Ink(0, 0, 0, kHeight), kHeight + 1);
}

TEST_F(ChartKindsTest, LineAndBarChartsLeaveTheWholeMediumScreenWindow) {
  g.Reset(GraphicsMode::kHigh640x200);
  LineChart(g, 329, 5, 629, 84, values, abscissae, 3);
  ExpectWindow(0, 0, 319, 199, Clip::kOn);
  g.Reset(GraphicsMode::kMedium320x200);
  BarChart(g, kLeft, kTop, kRight, kBottom, values, abscissae, 3);
  ExpectWindow(0, 0, 319, 199, Clip::kOn);
}

TEST_F(ChartKindsTest, LineChartOnTheWideScreenDrawsRightOfColumn319) {
  g.Reset(GraphicsMode::kHigh640x200);
  LineChart(g, 329, 5, 629, 84, values, abscissae, 3);
  EXPECT_EQ(PixelAt(g.framebuffer(), 629, 84), 1);  // right end of the bottom axis
  EXPECT_EQ(PixelAt(g.framebuffer(), 329, 5), 1);   // top of the left axis
}

// The wide screen's pixels are 2.4 times taller than wide, so a mark there is
// 5 pixels wide and 3 tall: round on the picture, not a tall "0".
TEST_F(ChartKindsTest, WideScreenMarksAreFiveWideAndThreeTall) {
  g.Reset(GraphicsMode::kHigh640x200);
  LineChart(g, 329, 5, 629, 84, values, abscissae, 3);
  for (const int x : {404, 479}) {  // the marks of abscissae 10 and 20 on the bottom axis
    SCOPED_TRACE(::testing::Message() << "mark at x = " << x);
    EXPECT_EQ(InkIn(g.framebuffer(), x - 2, 82, x + 2, 86),
              InkIn(g.framebuffer(), x - 2, 84, x + 2, 84) + 6);  // axis row + 3 above + 3 below
    for (const int dx : {-1, 0, 1}) {
      EXPECT_EQ(PixelAt(g.framebuffer(), x + dx, 83), 1);
      EXPECT_EQ(PixelAt(g.framebuffer(), x + dx, 85), 1);
    }
    EXPECT_EQ(PixelAt(g.framebuffer(), x, 82), 0);
    EXPECT_EQ(PixelAt(g.framebuffer(), x, 86), 0);
    EXPECT_EQ(PixelAt(g.framebuffer(), x - 2, 83), 0);
    EXPECT_EQ(PixelAt(g.framebuffer(), x + 2, 85), 0);
  }
}

TEST_F(ChartKindsTest, NegativeValueRaisesTheZeroLineButNotTheAxis) {
  // Range [-0.5, 1.0]: zero at Round(80 * 1 / 1.5) = 53 from the top.
  LineChart(g, kLeft, kTop, kRight, kBottom, ListOf({-0.5, 0.5, 1.0}), abscissae, 3);
  for (int x : {25, 50, 100}) ExpectMarkAt(x, 53);
  EXPECT_EQ(At(50, 27), 3);  // the point at 0.5
  EXPECT_EQ(Ink(0, kHeight, kWidth, kHeight), kWidth + 1);
}

TEST_F(ChartKindsTest, AllNegativeValuesPutTheZeroMarksAboveTheRectangle) {
  // Range [-2, -1] in (50, 120)-(150, 200): zero lies 80 pixels above the top,
  // and with clipping off its marks still show.
  LineChart(g, 50, 120, 150, 199, ListOf({-1.0, -2.0}), ListOf<std::int32_t>({20, 40}), 2);
  const Framebuffer& picture = g.framebuffer();
  EXPECT_EQ(PixelAt(picture, 50 + 50, 120 - 79 - 2), 3);
  EXPECT_EQ(PixelAt(picture, 50 + 100, 120 - 79 + 2), 3);
}

TEST_F(ChartKindsTest, LineChartOfOnePointHasNoSegment) {
  LineChart(g, kLeft, kTop, kRight, kBottom, ListOf({0.5}), ListOf<std::int32_t>({20}), 1);
  ExpectMarkAt(100, kHeight);
  ExpectMarkAt(0, 0);
  EXPECT_EQ(Ink(3, 3, kWidth - 3, kHeight - 3), 0);
}

TEST_F(ChartKindsTest, BarsSpanFromThePreviousAbscissaToTheirOwn) {
  BarChart(g, kLeft, kTop, kRight, kBottom, values, abscissae, 3);
  // Top edges of the front faces: bar 1 over 0..25 at 64, bar 2 over 25..50
  // at 40, bar 3 over 50..100 at 0.
  EXPECT_EQ(At(12, 64), 3);
  EXPECT_EQ(At(37, 40), 3);
  EXPECT_EQ(At(75, 0), 3);
  // Each top is drawn 4 pixels deep to the right, rising 3; above it nothing.
  EXPECT_EQ(At(12, 61), 3);
  EXPECT_EQ(Ink(6, 55, 20, 59), 0);
  EXPECT_EQ(At(104, -3), 3);
  // Front faces are filled: wide dots in bar 1, close dots in bar 2.
  const int wide_dots = Ink(2, 66, 22, 78);
  const int close_dots = Ink(27, 66, 47, 78);
  EXPECT_GT(wide_dots, 0);
  EXPECT_GT(close_dots, wide_dots);
  EXPECT_EQ(Ink(0, kHeight, kWidth, kHeight), kWidth + 1);
}

TEST_F(ChartKindsTest, SingleBarRunsFromAbscissaZero) {
  BarChart(g, kLeft, kTop, kRight, kBottom, ListOf({0.5}), ListOf<std::int32_t>({20}), 1);
  EXPECT_EQ(At(50, 0), 3);       // top edge over the whole width
  EXPECT_EQ(At(kWidth, 40), 3);  // right edge
  EXPECT_GT(Ink(2, 2, kWidth - 2, kHeight - 2), 0);
}

TEST_F(ChartKindsTest, WeibullPointsOutsideTheCurveWidenTheRange) {
  // The points reach 1.0, the curve only 0.5: one range [0, 1.0] for both.
  const List200<double> curve = ListOf({0.2, 0.4, 0.5});
  const List200<double> points = ListOf({0.3, 0.6, 1.0});
  WeibullChart(g, kLeft, kTop, kRight, kBottom, curve, points, abscissae, 3);
  EXPECT_EQ(At(25, 64), 3);   // curve from Y(0.2) ...
  EXPECT_EQ(At(100, 40), 3);  // ... to Y(0.5)
  ExpectMarkAt(25, 56);       // points at Y(0.3), Y(0.6), Y(1.0)
  ExpectMarkAt(50, 32);
  ExpectMarkAt(100, 0);
  for (int x : {25, 50, 100}) ExpectMarkAt(x, kHeight);
  for (int y : {64, 48, 40}) ExpectMarkAt(0, y);
  EXPECT_EQ(At(2, 56), 0);  // the points are not marked on the left axis
  ExpectWindow(kLeft, kTop, kRight, kBottom, Clip::kOff);
}

// A chart without entries shows its axes and nothing of the stale entries.
TEST_F(ChartKindsTest, NoEntriesDrawOnlyTheAxes) {
  for (int n : {0, -1}) {
    SCOPED_TRACE(n);
    g.Reset(GraphicsMode::kMedium320x200);
    LineChart(g, kLeft, kTop, kRight, kBottom, values, abscissae, n);
    ExpectAxesOnly();
    g.Reset(GraphicsMode::kMedium320x200);
    BarChart(g, kLeft, kTop, kRight, kBottom, values, abscissae, n);
    ExpectAxesOnly();
    g.Reset(GraphicsMode::kMedium320x200);
    WeibullChart(g, kLeft, kTop, kRight, kBottom, values, values, abscissae, n);
    ExpectAxesOnly();
  }
}

TEST_F(ChartKindsTest, AllZeroValuesLieOnTheBottomAxis) {
  LineChart(g, kLeft, kTop, kRight, kBottom, ListOf({0.0, 0.0}), ListOf<std::int32_t>({20, 40}), 2);
  ExpectMarkAt(50, kHeight);
  ExpectMarkAt(100, kHeight);
  ExpectMarkAt(0, kHeight);
  EXPECT_EQ(Ink(3, 0, kWidth, kHeight - 3), 0);
}

TEST_F(ChartKindsTest, AllZeroAbscissaeLieOnTheLeftAxis) {
  BarChart(g, kLeft, kTop, kRight, kBottom, ListOf({0.5, 1.0}), ListOf<std::int32_t>({0, 0}), 2);
  EXPECT_EQ(At(0, 0), 3);
  EXPECT_EQ(Ink(6, 6, kWidth, kHeight - 1), 0);  // no bar has any width
}

TEST_F(ChartKindsTest, FarOffsetsAreClampedNotWrapped) {
  // All abscissae negative: the zero-abscissa line lies 3276800 pixels to the
  // right, which in 16 bits would wrap round to the left edge.
  LineChart(g, kLeft, kTop, kRight, kBottom, ListOf({0.5, 1.0}),
            ListOf<std::int32_t>({-32768, -32767}), 2);
  EXPECT_EQ(At(0, 40), 3);
  EXPECT_EQ(At(100, 0), 3);
  EXPECT_EQ(At(-2, 40), 0);
  EXPECT_EQ(At(-2, 0), 0);
}

}  // namespace
}  // namespace fiab
