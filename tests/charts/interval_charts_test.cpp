/*
 * Runs the grouped-data chart screen on a scripted machine and checks the pixels it leaves.
 * ThreeIntervals supplies the curves, and PictureAtTheWait captures the screen at its key wait.
 * The tests then compare bars, axes and texts with positions worked out through the same scaling
 * functions, so they check where things are drawn and not the scaling itself. The last two tests
 * shrink PointCount while old rows stay in the lists, which shows that the count decides what is
 * charted.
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

using testing::ExpectLabels;
using testing::InkIn;
using testing::ListOf;
using testing::PixelAt;
using testing::ScriptedMachine;
using testing::ShowsText;
using testing::TextLook;

// N = 10 over three intervals of widths 100, 100, 200 with 2, 3 and 5
// failures, as the grouped report leaves it.
CurveSet ThreeIntervals() {
  CurveSet curves;
  // F accumulates the failures over N: 2/10, 5/10, 10/10.
  curves.F = ListOf({0.2, 0.5, 1.0});
  curves.R = ListOf({0.8, 0.5, 0.0});
  // Failures over N times the width: 2 / (10 * 100) = 0.002, 3 / (10 * 100) = 0.003, 5 / (10 *
  // 200) = 0.0025.
  curves.f = ListOf({0.002, 0.003, 0.0025});
  // z is f / R, as in 0.003 / 0.5 = 0.006. The last R is 0, so that quotient does not exist and
  // the entry is 0.
  curves.z = ListOf({0.0025, 0.006, 0.0});
  curves.MaxF = 1.0;
  curves.MaxR = 0.8;
  curves.Maxf = 0.003;
  curves.Maxz = 0.006;
  curves.PointCount = 3;
  curves.IntervalEnds = ListOf<std::int32_t>({100, 200, 400});
  return curves;
}

// One row per chart: the rectangle and the series.
struct ChartPlace {
  int x1, y1, x2, y2;
  // A pointer to member, so that one loop can read a different series of the same CurveSet for
  // each rectangle.
  List200<double> CurveSet::*values;
};
constexpr ChartPlace kCharts[] = {
    {15, 5, 154, 84, &CurveSet::F},
    {174, 5, 314, 84, &CurveSet::R},
    {15, 104, 154, 184, &CurveSet::f},
    {174, 104, 314, 184, &CurveSet::z},
};

constexpr TextLook kHorizontalLabel{Font::kSmallStroked, TextDirection::kHorizontal, 4,
                                    HorizontalJustify::kLeft, VerticalJustify::kMiddle};
constexpr TextLook kUpwardLabel{Font::kSmallStroked, TextDirection::kUpward, 4,
                                HorizontalJustify::kLeft, VerticalJustify::kMiddle};

// The picture at the screen's key wait (the script runs out there).
Framebuffer PictureAtTheWait(const CurveSet& curves) {
  // With no keys in the script the first key wait throws ScriptEnded, and the helper expects that
  // throw before it copies the screen.
  const testing::Picture picture = testing::PictureAtWait(
      "", [&curves](Machine& machine) { ShowIntervalCharts(machine, curves); });
  EXPECT_EQ(picture.mode, GraphicsMode::kMedium320x200);
  return picture.pixels;
}

TEST(IntervalChartsTest, OneScreenEndedByOneKey) {
  // The second key must stay unread: it shows that the screen takes one key and no more.
  ScriptedMachine m("xy");
  ShowIntervalCharts(m.machine(), ThreeIntervals());
  EXPECT_EQ(m.Events(), (std::vector<std::string>{"open 320x200", "key 120", "close"}));
  EXPECT_EQ(m.KeysLeft(), 1u);
}

TEST(IntervalChartsTest, FourFramedBarChartsWithBarsAtTheScaledTops) {
  const CurveSet curves = ThreeIntervals();
  const Framebuffer picture = PictureAtTheWait(curves);
  EXPECT_EQ(PixelAt(picture, 318, 199), 3);  // the screen's frame
  EXPECT_EQ(PixelAt(picture, 319, 100), 0);
  for (const ChartPlace& chart : kCharts) {
    SCOPED_TRACE(::testing::Message() << "chart at " << chart.x1 << "," << chart.y1);
    // InkIn counts both end columns, so an unbroken axis from 15 to 154 gives 140 pixels.
    EXPECT_EQ(InkIn(picture, chart.x1, chart.y2, chart.x2, chart.y2), chart.x2 - chart.x1 + 1);
    EXPECT_EQ(InkIn(picture, chart.x1, chart.y1, chart.x1, chart.y2), chart.y2 - chart.y1 + 1);
    const List200<double>& values = curves.*chart.values;
    // The minimum is 0 for these series, so bar heights are measured from the bottom axis.
    const PlotRange range = FindValueRange(values, 3);
    double start = 0.0;
    for (int k = 1; k <= 3; ++k) {
      const double end = curves.IntervalEnds[k];
      const auto x1 = static_cast<std::int16_t>(chart.x1);
      const auto x2 = static_cast<std::int16_t>(chart.x2);
      const int left = ScaleX(x1, x2, start, 0.0, 400.0);
      const int right = ScaleX(x1, x2, end, 0.0, 400.0);
      const int top = ScaleY(static_cast<std::int16_t>(chart.y1),
                             static_cast<std::int16_t>(chart.y2), values[k], range.min, range.max);
      // Probes the middle of the bar's top edge. For F's second bar, left is 35 and right is 70,
      // so x = 15 + 52 = 67, and top is 40, so y = 45. A bar of value 0, like the last one of R,
      // has its top on the bottom axis.
      EXPECT_EQ(PixelAt(picture, chart.x1 + (left + right) / 2, chart.y1 + top), 3) << "bar " << k;
      start = end;
    }
  }
}

TEST(IntervalChartsTest, NamesTmaxAndUpwardMaxima) {
  const Framebuffer picture = PictureAtTheWait(ThreeIntervals());
  const GraphicsMode mode = GraphicsMode::kMedium320x200;
  ExpectLabels(picture, mode, kHorizontalLabel,
               {{15, 89, "F(t)", 3},
                {174, 89, "R(t)", 3},
                {15, 189, "f(t)", 3},
                {174, 189, "z(t)", 3},
                {130, 89, "400", 3},
                {290, 89, "400", 3},
                {130, 189, "400", 3},
                {290, 189, "400", 3}});
  // These texts run upward in the margin left of each chart. The blank after "Maxf=" comes from
  // the scientific form itself.
  ExpectLabels(picture, mode, kUpwardLabel,
               {{2, 40, "MaxF=1.000", 3},
                {162, 40, "MaxR=0.800", 3},
                {2, 139, "Maxf= 3.0E-03", 3},
                {162, 139, "Maxz= 6.0E-03", 3}});
}

TEST(IntervalChartsTest, OneIntervalGivesOneBarAcrossEachChart) {
  CurveSet curves = ThreeIntervals();
  // The range now covers the first row alone, 0 to 0.2, so a bar of 0.2 fills the height. MaxF is
  // left at 1.0 and plays no part in that scale.
  curves.PointCount = 1;
  const Framebuffer picture = PictureAtTheWait(curves);
  // F's only bar runs from 0 to 100 and reaches the top: its top edge spans
  // the chart.
  EXPECT_EQ(InkIn(picture, 16, 5, 154, 5), 154 - 16 + 1);
  EXPECT_TRUE(
      ShowsText(picture, GraphicsMode::kMedium320x200, kHorizontalLabel, 130, 89, "100", 3));
}

TEST(IntervalChartsTest, NoIntervalsShowEmptyChartsWithZeroLabels) {
  CurveSet curves = ThreeIntervals();  // rows left by an earlier computation
  curves.PointCount = 0;
  curves.MaxF = curves.MaxR = curves.Maxf = curves.Maxz = 0.0;
  const Framebuffer picture = PictureAtTheWait(curves);
  const GraphicsMode mode = GraphicsMode::kMedium320x200;
  for (const ChartPlace& chart : kCharts) {
    // Above the names and left of the screen's frame.
    EXPECT_EQ(InkIn(picture, chart.x1 + 1, chart.y1 - 4, chart.x2 + 3, chart.y2 - 6), 0)
        << "chart at " << chart.x1 << "," << chart.y1;
  }
  EXPECT_TRUE(ShowsText(picture, mode, kHorizontalLabel, 130, 89, "0", 3));
  EXPECT_TRUE(ShowsText(picture, mode, kUpwardLabel, 2, 40, "MaxF=0.000", 3));
  EXPECT_TRUE(ShowsText(picture, mode, kUpwardLabel, 162, 139, "Maxz= 0.0E+00", 3));
}

}  // namespace
}  // namespace fiab
