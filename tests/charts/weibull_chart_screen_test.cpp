/*
 * Checks the screen that draws a fitted distribution as a curve and the empirical ranks as marks
 * in one rectangle. The fixture fills the lot and the fit by hand, so no fitting runs here.
 * Expected pixels come from the shared scaling functions with a range fixed in the test, and texts
 * are matched against a reference rendering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_support.h"
#include "charts/plot_scaling.h"
#include "charts/result_charts.h"
#include "platform/headless/headless_host.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::InkIn;
using testing::ListOf;
using testing::Picture;
using testing::PictureAtWait;
using testing::PixelAt;
using testing::ScriptedMachine;
using testing::ShowsText;
using testing::TextLook;

// N = 10 failing at 100, 200, 300, 400: the empirical distribution i / 11
// and the accepted fit's distribution at each time.
struct WeibullFixture {
  WeibullFixture() {
    lot.ComponentCount = 10;
    lot.IsParametric = true;
    lot.FailureTimes = ListOf<std::int16_t>({100, 200, 300, 400});
    lot.FailureCount = 4;
    // Rank i over N + 1, with N = 10; the last one is also the maximum set below.
    fit.MeanRankF = ListOf({1.0 / 11, 2.0 / 11, 3.0 / 11, 4.0 / 11});
    fit.MaxEmpiricalF = 4.0 / 11;
    // The largest fitted value, 0.359, stays under 4/11 = 0.3636, so the empirical points set the
    // top of the common range.
    fit.FittedF = ListOf({0.0899, 0.185, 0.275, 0.359});
  }
  TestLot lot;
  WeibullFit fit;
};

constexpr int kLeft = 5, kTop = 5, kRight = 314, kBottom = 174;

TEST(WeibullChartScreenTest, OneScreenEndedByOneKey) {
  const WeibullFixture fixture;
  ScriptedMachine m("x");
  ShowWeibullChart(m.machine(), fixture.fit, fixture.lot);
  EXPECT_EQ(m.Events(), (std::vector<std::string>{"open 320x200", "key 120", "close"}));
}

TEST(WeibullChartScreenTest, FittedCurveEmpiricalPointsAndLabels) {
  const WeibullFixture fixture;
  const Picture picture = PictureAtWait(
      "", [&fixture](Machine& machine) { ShowWeibullChart(machine, fixture.fit, fixture.lot); });
  const Framebuffer& p = picture.pixels;
  EXPECT_EQ(PixelAt(p, 318, 199), 3);  // the screen's frame
  EXPECT_EQ(InkIn(p, kLeft, kBottom, kRight, kBottom), kRight - kLeft + 1);
  EXPECT_EQ(InkIn(p, kLeft, kTop, kLeft, kBottom), kBottom - kTop + 1);

  // One range for both series: [0, 4/11] from the empirical points.
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    // Time 100 of 400 gives 309 / 4 = 77.25, rounded to 77, so x = 82. Time 400 lands on the right
    // edge, 314.
    const int x = kLeft + ScaleX(kLeft, kRight, fixture.lot.FailureTimes[i], 0.0, 400.0);
    const int curve_y = kTop + ScaleY(kTop, kBottom, fixture.fit.FittedF[i], 0.0, 4.0 / 11);
    // The first rank is a quarter of the range: 169 * 0.75 = 126.75, rounded to 127, so y = 132.
    const int point_y = kTop + ScaleY(kTop, kBottom, fixture.fit.MeanRankF[i], 0.0, 4.0 / 11);
    EXPECT_EQ(PixelAt(p, x, curve_y), 3);
    // The mark is probed two pixels out in four directions. For the last point that means x = 316
    // and y = 3, outside the rectangle, so marks must not be clipped to it.
    EXPECT_EQ(PixelAt(p, x + 2, point_y), 3);
    EXPECT_EQ(PixelAt(p, x - 2, point_y), 3);
    EXPECT_EQ(PixelAt(p, x, point_y - 2), 3);
    EXPECT_EQ(PixelAt(p, kLeft + 2, curve_y), 3);  // the curve's value on the left axis
    EXPECT_EQ(PixelAt(p, x, kBottom + 2), 3);      // the time on the bottom axis
  }

  // Labels relative to the chart's corner (5, 5).
  const GraphicsMode mode = GraphicsMode::kMedium320x200;
  const TextLook left{Font::kBitmap, TextDirection::kHorizontal, 1, HorizontalJustify::kLeft,
                      VerticalJustify::kMiddle};
  const TextLook right{Font::kBitmap, TextDirection::kHorizontal, 1, HorizontalJustify::kRight,
                       VerticalJustify::kMiddle};
  EXPECT_TRUE(ShowsText(p, mode, left, 15, 188, "Functia de nonfiabilitate F(t)", 3));
  EXPECT_TRUE(ShowsText(p, mode, left, 15, 10, "MaxF=0.364", 3));
  // Right-justified, so the anchor is where the text ends and a longer time would grow to the
  // left.
  EXPECT_TRUE(ShowsText(p, mode, right, 315, 165, "tmax=400", 3));
}

}  // namespace
}  // namespace fiab
