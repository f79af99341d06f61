#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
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
using testing::Picture;
using testing::PixelAt;
using testing::ScriptedMachine;
using testing::ShowsText;
using testing::TextLook;

// A lot of N components with these failure times, and the curves the
// failure-time report leaves for it: F = i / (N + 1), R = 1 - F,
// f = (i / t) / N, z = f / R.
struct FailureTimeFixture {
  FailureTimeFixture(std::int16_t components, std::initializer_list<std::int16_t> times) {
    lot.ComponentCount = components;
    lot.IsPointwise = true;
    for (std::int16_t t : times) {
      const int i = ++lot.FailureCount;
      lot.FailureTimes[i] = t;
      curves.F[i] = static_cast<double>(i) / (components + 1);
      curves.R[i] = 1.0 - curves.F[i];
      curves.f[i] = (static_cast<double>(i) / t) / components;
      curves.z[i] = curves.f[i] / curves.R[i];
      curves.MaxF = std::max(curves.MaxF, curves.F[i]);
      curves.MaxR = std::max(curves.MaxR, curves.R[i]);
      curves.Maxf = std::max(curves.Maxf, curves.f[i]);
      curves.Maxz = std::max(curves.Maxz, curves.z[i]);
    }
    curves.PointCount = lot.FailureCount;
  }

  TestLot lot;
  CurveSet curves;
};

// N = 4 failing at 10, 20, 30, 40: every component failed.
FailureTimeFixture AllFailed() { return FailureTimeFixture(4, {10, 20, 30, 40}); }

// The picture at the wait that the script `keys` runs out at.
Picture PictureAtWait(const FailureTimeFixture& fixture, std::string_view keys) {
  return testing::PictureAtWait(keys, [&fixture](Machine& machine) {
    ShowFailureTimeCharts(machine, fixture.curves, fixture.lot);
  });
}

// Every point of a line chart drawn in `colour`, at the scaled coordinates.
void ExpectPoints(const Framebuffer& picture, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                  std::int16_t y2, const List200<double>& values, const TestLot& lot, int colour) {
  const PlotRange range = FindValueRange(values, lot.FailureCount);
  const PlotRange times = FindAbscissaRange(WidenedAbscissae(lot.FailureTimes), lot.FailureCount);
  for (int i = 1; i <= lot.FailureCount; ++i) {
    const int x = x1 + ScaleX(x1, x2, lot.FailureTimes[i], times.min, times.max);
    const int y = y1 + ScaleY(y1, y2, values[i], range.min, range.max);
    EXPECT_EQ(PixelAt(picture, x, y), colour) << "point " << i << " at " << x << "," << y;
  }
}

constexpr TextLook kWideLabel{Font::kSmallStroked, TextDirection::kHorizontal, 5,
                              HorizontalJustify::kLeft, VerticalJustify::kTop};
constexpr TextLook kWideTmax{Font::kSmallStroked, TextDirection::kHorizontal, 5,
                             HorizontalJustify::kRight, VerticalJustify::kTop};
constexpr TextLook kEnlargedLabel{Font::kBitmap, TextDirection::kHorizontal, 1,
                                  HorizontalJustify::kLeft, VerticalJustify::kMiddle};

TEST(FailureTimeChartsTest, WideScreenThenThreeEnlargedScreensOneKeyEach) {
  const FailureTimeFixture fixture = AllFailed();
  ScriptedMachine m("abcde");
  ShowFailureTimeCharts(m.machine(), fixture.curves, fixture.lot);
  EXPECT_EQ(m.Events(), (std::vector<std::string>{"open 640x200", "key 97", "close", "open 320x200",
                                                  "key 98", "key 99", "key 100", "close"}));
  EXPECT_EQ(m.KeysLeft(), 1u);
}

TEST(FailureTimeChartsTest, ArrowKeyAtTheWideScreenAlsoEndsTheFAndRScreen) {
  const FailureTimeFixture fixture = AllFailed();
  ScriptedMachine m("<right>");
  EXPECT_THROW(ShowFailureTimeCharts(m.machine(), fixture.curves, fixture.lot), ScriptEnded);
  EXPECT_EQ(m.EventsNamed("key"), (std::vector<std::string>{"key 0", "key 77"}));
  // The run stopped at the f screen, framed in colour 2.
  EXPECT_EQ(PixelAt(m.graphics().framebuffer(), 319, 100), 2);
}

TEST(FailureTimeChartsTest, WideScreenShowsFourLineChartsWithTheirLabels) {
  const FailureTimeFixture fixture = AllFailed();
  const Picture picture = PictureAtWait(fixture, "");
  ASSERT_EQ(picture.mode, GraphicsMode::kHigh640x200);
  const Framebuffer& p = picture.pixels;
  EXPECT_EQ(PixelAt(p, 638, 199), 1);  // the screen's frame
  EXPECT_EQ(PixelAt(p, 639, 100), 0);
  ExpectPoints(p, 10, 5, 309, 84, fixture.curves.F, fixture.lot, 1);
  ExpectPoints(p, 329, 5, 629, 84, fixture.curves.R, fixture.lot, 1);
  ExpectPoints(p, 10, 104, 309, 184, fixture.curves.f, fixture.lot, 1);
  ExpectPoints(p, 329, 104, 629, 184, fixture.curves.z, fixture.lot, 1);
  EXPECT_EQ(InkIn(p, 329, 184, 629, 184), 629 - 329 + 1);  // z's bottom axis

  const GraphicsMode mode = GraphicsMode::kHigh640x200;
  ExpectLabels(p, mode, kWideLabel,
               {{20, 5, "0.800", 1},
                {339, 5, "0.800", 1},
                {20, 104, " 2.5E-02", 1},
                {339, 104, " 1.3E-01", 1},
                {14, 84, "Functia de repartitie F(t)", 1},
                {334, 84, "Functia de fiabilitate R(t)", 1},
                {14, 184, "Densitatea de repartitie f(t)", 1},
                {334, 184, "Rata de defectare z(t)", 1}});
  ExpectLabels(p, mode, kWideTmax,
               {{309, 84, "40", 1}, {629, 84, "40", 1}, {309, 184, "40", 1}, {629, 184, "40", 1}});
}

TEST(FailureTimeChartsTest, TmaxIsTheLastChartedFailure) {
  // A loaded lot of 3 components with 5 failures: the report charts the rows
  // up to rank N + 1 = 4, whose F still has a meaning.
  FailureTimeFixture fixture(3, {10, 20, 30, 40});
  fixture.lot.FailureTimes[5] = 50;
  fixture.lot.FailureCount = 5;
  const Picture picture = PictureAtWait(fixture, "");
  ExpectLabels(picture.pixels, GraphicsMode::kHigh640x200, kWideTmax,
               {{309, 84, "40", 1}, {629, 84, "40", 1}, {309, 184, "40", 1}, {629, 184, "40", 1}});
}

TEST(FailureTimeChartsTest, FAndRScreenSharesOneScale) {
  const FailureTimeFixture fixture = AllFailed();
  const Picture picture = PictureAtWait(fixture, "a");
  ASSERT_EQ(picture.mode, GraphicsMode::kMedium320x200);
  EXPECT_EQ(picture.background_shade, 2);
  const Framebuffer& p = picture.pixels;
  EXPECT_EQ(PixelAt(p, 319, 100), 3);  // the full-width rectangle
  // Every component failed: F's rectangle is R's, (5, 15)-(315, 160).
  ExpectPoints(p, 5, 15, 315, 160, fixture.curves.F, fixture.lot, 3);
  ExpectPoints(p, 5, 15, 315, 160, fixture.curves.R, fixture.lot, 2);
  EXPECT_EQ(PixelAt(p, 315, 15), 3);  // F's last point touches R's top

  const GraphicsMode mode = GraphicsMode::kMedium320x200;
  ExpectLabels(p, mode, kEnlargedLabel,
               {{100, 8, "MaxF=0.800", 3},
                {10, 175, "Functia de repartitie F(t)", 3},
                {270, 175, "tmax=", 3},
                {10, 8, "MaxR=0.800", 2},
                {10, 187, "Functia de fiabilitate R(t)", 2},
                {270, 187, "40", 2}});
}

TEST(FailureTimeChartsTest, TwoOfTenFailedLowerTheFChartTopTo131) {
  const FailureTimeFixture fixture(10, {100, 200});
  const Picture picture = PictureAtWait(fixture, "a");
  // F's largest value marked on the left axis at the top of its rectangle;
  // the axis itself lies under R's in colour 2.
  EXPECT_EQ(PixelAt(picture.pixels, 3, 131), 3);
  EXPECT_EQ(PixelAt(picture.pixels, 7, 131), 3);
  EXPECT_EQ(PixelAt(picture.pixels, 315, 131), 3);
  EXPECT_EQ(InkIn(picture.pixels, 1, 35, 3, 126), 0);  // no F mark higher up
}

TEST(FailureTimeChartsTest, FScreenAndZScreen) {
  const FailureTimeFixture fixture = AllFailed();
  const GraphicsMode mode = GraphicsMode::kMedium320x200;

  const Picture f_screen = PictureAtWait(fixture, "ab");
  const Framebuffer& f = f_screen.pixels;
  EXPECT_EQ(f_screen.background_shade, 2);
  EXPECT_EQ(PixelAt(f, 319, 100), 2);
  EXPECT_EQ(PixelAt(f, 0, 0), 2);
  EXPECT_EQ(PixelAt(f, 83, 124), 0);  // F's first point is gone
  ExpectPoints(f, 5, 15, 315, 180, fixture.curves.f, fixture.lot, 3);
  ExpectLabels(f, mode, kEnlargedLabel,
               {{10, 8, "Maxf= 2.5E-02", 3},
                {10, 190, "Densitatea de repartitie f(t)", 3},
                {270, 187, "tmax=", 3},
                {270, 195, "40", 3}});

  const Picture z_screen = PictureAtWait(fixture, "abc");
  const Framebuffer& z = z_screen.pixels;
  EXPECT_EQ(PixelAt(z, 319, 100), 3);
  ExpectPoints(z, 5, 15, 315, 180, fixture.curves.z, fixture.lot, 2);
  EXPECT_EQ(PixelAt(z, 200, 15), 0);  // f's flat line is gone
  ExpectLabels(z, mode, kEnlargedLabel,
               {{10, 8, "Maxz= 1.3E-01", 2},
                {10, 190, "Rata de defectare z(t)", 2},
                {270, 187, "tmax=", 2},
                {270, 195, "40", 2}});
}

TEST(FailureTimeChartsTest, NoFailuresShowEmptyChartsToTheEnd) {
  FailureTimeFixture fixture = AllFailed();  // rows left by an earlier computation
  fixture.lot.FailureCount = 0;
  fixture.curves.PointCount = 0;
  fixture.curves.MaxF = fixture.curves.MaxR = fixture.curves.Maxf = fixture.curves.Maxz = 0.0;

  const Picture shared = PictureAtWait(fixture, "a");
  EXPECT_EQ(InkIn(shared.pixels, 6, 15, 314, 159), 0);
  EXPECT_TRUE(ShowsText(shared.pixels, GraphicsMode::kMedium320x200, kEnlargedLabel, 10, 8,
                        "MaxR=0.000", 2));
  EXPECT_TRUE(
      ShowsText(shared.pixels, GraphicsMode::kMedium320x200, kEnlargedLabel, 270, 187, "0", 2));

  ScriptedMachine m("abcd");
  ShowFailureTimeCharts(m.machine(), fixture.curves, fixture.lot);
  EXPECT_EQ(m.EventsNamed("close").size(), 2u);
}

TEST(SharedScaleFTopTest, FSharesRsPixelsPerUnit) {
  EXPECT_EQ(SharedScaleFTop(0.8, 0.8), 15);                   // every component failed
  EXPECT_EQ(SharedScaleFTop(2.0 / 11, 1.0 - 1.0 / 11), 131);  // 2 of 10
  EXPECT_EQ(SharedScaleFTop(0.0, 0.9), 160);
  EXPECT_EQ(SharedScaleFTop(0.0, 0.0), 160);       // no failures
  EXPECT_EQ(SharedScaleFTop(0.5, 0.0), 15);        // F without any R: full height
  EXPECT_EQ(SharedScaleFTop(1.0, 0.5), 15);        // never above R's top
  EXPECT_EQ(SharedScaleFTop(0.5, 1.0), 160 - 73);  // 72.5 rounds up
}

}  // namespace
}  // namespace fiab
