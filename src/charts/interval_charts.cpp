#include "charts/chart_kinds.h"
#include "charts/curve_series.h"
#include "charts/result_charts.h"
#include "platform/graphics_screen.h"

namespace fiab {
namespace {

// One row per chart of the grouped screen: the series, its rectangle
// (x1, y1)-(x2, y2), the name under the axis's left end, tmax under its right
// end, and the upward maximum label left of the chart.
struct GroupedChart {
  CurveSeries series;
  int x1, y1, x2, y2;
  const char* name;
  int name_x, name_y;
  int tmax_x, tmax_y;
  const char* maximum_prefix;
  int maximum_x, maximum_y;
};

constexpr GroupedChart kGroupedCharts[] = {
    {kSeriesF, 15, 5, 154, 84, "F(t)", 15, 89, 130, 89, "MaxF=", 2, 40},
    {kSeriesR, 174, 5, 314, 84, "R(t)", 174, 89, 290, 89, "MaxR=", 162, 40},
    {kSeriesf, 15, 104, 154, 184, "f(t)", 15, 189, 130, 189, "Maxf=", 2, 139},
    {kSeriesz, 174, 104, 314, 184, "z(t)", 174, 189, 290, 189, "Maxz=", 162, 139},
};

constexpr int kLabelSize = 4;

}  // namespace

void ShowIntervalCharts(Machine& machine, const CurveSet& curves) {
  OpenMediumResScreen(machine);
  GraphicsDevice& g = machine.graphics;
  for (const GroupedChart& chart : kGroupedCharts) {
    BarChart(g, chart.x1, chart.y1, chart.x2, chart.y2, ValuesOf(curves, chart.series),
             curves.IntervalEnds, curves.PointCount);
  }

  const std::string tmax = TmaxText(curves.IntervalEnds, curves.PointCount);
  g.SetTextStyle(Font::kSmallStroked, TextDirection::kHorizontal, kLabelSize);
  g.SetTextJustify(HorizontalJustify::kLeft, VerticalJustify::kMiddle);
  for (const GroupedChart& chart : kGroupedCharts) {
    g.OutTextXY(chart.name_x, chart.name_y, chart.name);
    g.OutTextXY(chart.tmax_x, chart.tmax_y, tmax);
  }

  g.SetTextStyle(Font::kSmallStroked, TextDirection::kUpward, kLabelSize);
  for (const GroupedChart& chart : kGroupedCharts) {
    g.OutTextXY(chart.maximum_x, chart.maximum_y,
                chart.maximum_prefix + MaximumTextOf(curves, chart.series));
  }

  machine.console.WaitForAnyKey();
  CloseGraphicsScreen(machine);
}

}  // namespace fiab
