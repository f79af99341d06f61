#include <algorithm>

#include "charts/chart_kinds.h"
#include "charts/curve_series.h"
#include "charts/plot_scaling.h"
#include "charts/result_charts.h"
#include "platform/graphics_screen.h"

namespace fiab {
namespace {

// One row per line chart of the 640x200 screen: the series, its rectangle
// (x1, y1)-(x2, y2), the bare maximum inside its upper left corner, the title
// under the axis's left end and tmax under its right end.
struct WideChart {
  CurveSeries series;
  int x1, y1, x2, y2;
  int maximum_x, maximum_y;
  const char* title;
  int title_x, title_y;
  int tmax_x, tmax_y;
};

constexpr WideChart kWideCharts[] = {
    {kSeriesF, 10, 5, 309, 84, 20, 5, "Functia de repartitie F(t)", 14, 84, 309, 84},
    {kSeriesR, 329, 5, 629, 84, 339, 5, "Functia de fiabilitate R(t)", 334, 84, 629, 84},
    {kSeriesf, 10, 104, 309, 184, 20, 104, "Densitatea de repartitie f(t)", 14, 184, 309, 184},
    {kSeriesz, 329, 104, 629, 184, 339, 104, "Rata de defectare z(t)", 334, 184, 629, 184},
};

constexpr int kWideLabelSize = 5;

// The enlarged charts on the 320x200 screen with background shade 2.
constexpr int kEnlargedBackgroundShade = 2;
constexpr int kEnlargedLeft = 5, kEnlargedRight = 315, kEnlargedTop = 15;
// F and R share a scale: R spans the 145 pixels from row 15 down to row 160.
constexpr int kSharedBottom = 160;
constexpr int kSharedHeight_px = kSharedBottom - kEnlargedTop;
constexpr int kSingleBottom = 180;

// One row per screen of a single enlarged chart: the series, the colour of
// the screen's border and of the chart, its maximum label and its title.
struct SingleChart {
  CurveSeries series;
  int border_colour;
  int chart_colour;
  const char* maximum_prefix;
  const char* title;
};

constexpr SingleChart kSingleCharts[] = {
    {kSeriesf, 2, 3, "Maxf=", "Densitatea de repartitie f(t)"},
    {kSeriesz, 3, 2, "Maxz=", "Rata de defectare z(t)"},
};

void ShowWideCharts(Machine& machine, const CurveSet& curves, const Abscissae& times,
                    const std::string& tmax) {
  OpenHighResScreen(machine);
  GraphicsDevice& g = machine.graphics;
  for (const WideChart& chart : kWideCharts) {
    LineChart(g, chart.x1, chart.y1, chart.x2, chart.y2, ValuesOf(curves, chart.series), times,
              curves.PointCount);
  }
  // The line charts leave the 320x200 window behind; the labels need all 640.
  g.SetViewport(0, 0, g.MaxX(), g.MaxY(), Clip::kOn);

  g.SetTextStyle(Font::kSmallStroked, TextDirection::kHorizontal, kWideLabelSize);
  g.SetTextJustify(HorizontalJustify::kLeft, VerticalJustify::kTop);
  for (const WideChart& chart : kWideCharts) {
    g.OutTextXY(chart.maximum_x, chart.maximum_y, MaximumTextOf(curves, chart.series));
  }
  for (const WideChart& chart : kWideCharts) {
    g.OutTextXY(chart.title_x, chart.title_y, chart.title);
  }
  g.SetTextJustify(HorizontalJustify::kRight, VerticalJustify::kTop);
  for (const WideChart& chart : kWideCharts) g.OutTextXY(chart.tmax_x, chart.tmax_y, tmax);

  machine.console.WaitForAnyKey();
  CloseGraphicsScreen(machine);
}

void ShowSharedScaleCharts(Machine& machine, const CurveSet& curves, const Abscissae& times,
                           const std::string& tmax) {
  GraphicsDevice& g = machine.graphics;
  g.SetColour(3);
  LineChart(g, kEnlargedLeft, SharedScaleFTop(curves.MaxF, curves.MaxR), kEnlargedRight,
            kSharedBottom, curves.F, times, curves.PointCount);
  g.OutTextXY(100, 8, "MaxF=" + MaximumTextOf(curves, kSeriesF));
  g.OutTextXY(10, 175, "Functia de repartitie F(t)");
  g.OutTextXY(270, 175, "tmax=");

  g.SetColour(2);
  LineChart(g, kEnlargedLeft, kEnlargedTop, kEnlargedRight, kSharedBottom, curves.R, times,
            curves.PointCount);
  g.OutTextXY(10, 8, "MaxR=" + MaximumTextOf(curves, kSeriesR));
  g.OutTextXY(10, 187, "Functia de fiabilitate R(t)");
  g.OutTextXY(270, 187, tmax);
  machine.console.WaitForAnyKey();
}

void ShowSingleChart(Machine& machine, const SingleChart& chart, const CurveSet& curves,
                     const Abscissae& times, const std::string& tmax) {
  GraphicsDevice& g = machine.graphics;
  g.ClearViewport();
  g.SetColour(chart.border_colour);
  g.Rectangle(0, 0, g.MaxX(), g.MaxY());
  g.SetColour(chart.chart_colour);
  LineChart(g, kEnlargedLeft, kEnlargedTop, kEnlargedRight, kSingleBottom,
            ValuesOf(curves, chart.series), times, curves.PointCount);
  g.OutTextXY(10, 8, chart.maximum_prefix + MaximumTextOf(curves, chart.series));
  g.OutTextXY(10, 190, chart.title);
  g.OutTextXY(270, 187, "tmax=");
  g.OutTextXY(270, 195, tmax);
  machine.console.WaitForAnyKey();
}

void ShowEnlargedCharts(Machine& machine, const CurveSet& curves, const Abscissae& times,
                        const std::string& tmax) {
  OpenMediumResScreen(machine);
  GraphicsDevice& g = machine.graphics;
  g.SetTextStyle(Font::kBitmap, TextDirection::kHorizontal, 1);
  g.SetTextJustify(HorizontalJustify::kLeft, VerticalJustify::kMiddle);
  g.Rectangle(0, 0, g.MaxX(), g.MaxY());
  g.SetBackgroundShade(kEnlargedBackgroundShade);

  ShowSharedScaleCharts(machine, curves, times, tmax);
  for (const SingleChart& chart : kSingleCharts) {
    ShowSingleChart(machine, chart, curves, times, tmax);
  }
  CloseGraphicsScreen(machine);
}

}  // namespace

int SharedScaleFTop(double MaxF, double MaxR) {
  // Without any R the shared scale has no value: a positive F fills R's
  // height, a zero F lies on the bottom axis.
  if (MaxR <= 0.0) return MaxF > 0.0 ? kEnlargedTop : kSharedBottom;
  // Round(145 * MaxF / MaxR), product first, rounded as the charts round; an
  // F above R cannot rise over the R chart.
  const int height_px =
      std::clamp<int>(ScaleX(0, kSharedHeight_px, MaxF, 0.0, MaxR), 0, kSharedHeight_px);
  return kSharedBottom - height_px;
}

void ShowFailureTimeCharts(Machine& machine, const CurveSet& curves, const TestLot& lot) {
  const Abscissae times = WidenedAbscissae(lot.FailureTimes);
  const std::string tmax = TmaxText(times, curves.PointCount);
  ShowWideCharts(machine, curves, times, tmax);
  ShowEnlargedCharts(machine, curves, times, tmax);
}

}  // namespace fiab
