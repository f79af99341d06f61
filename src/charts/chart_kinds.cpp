#include "charts/chart_kinds.h"

#include <cassert>

#include "charts/plot_scaling.h"
#include "platform/graphics_screen.h"

namespace fiab {
namespace {

constexpr int kMarkRadius_px = 2;
constexpr int kBarDepth_px = 4;

// One chart's rectangle and ranges: turns abscissae and values into pixel
// offsets from the rectangle's upper left corner.
class ChartFrame {
 public:
  ChartFrame(int x1, int y1, int x2, int y2, PlotRange values, PlotRange abscissae)
      : x1_(static_cast<std::int16_t>(x1)),
        y1_(static_cast<std::int16_t>(y1)),
        x2_(static_cast<std::int16_t>(x2)),
        y2_(static_cast<std::int16_t>(y2)),
        values_(values),
        abscissae_(abscissae) {}

  int X(double abscissa) const {
    return ScaleX(x1_, x2_, abscissa, abscissae_.min, abscissae_.max);
  }
  int Y(double value) const { return ScaleY(y1_, y2_, value, values_.min, values_.max); }
  int width_px() const { return x2_ - x1_; }
  int height_px() const { return y2_ - y1_; }

  // Makes the rectangle the drawing window, without clipping.
  void Enter(GraphicsDevice& g) const {
    [[maybe_unused]] const bool placed = g.SetViewport(x1_, y1_, x2_, y2_, Clip::kOff);
    assert(placed && "chart rectangles lie on the screen");
  }

  // The bottom and left edges.
  void DrawAxes(GraphicsDevice& g) const {
    g.Line(0, height_px(), width_px(), height_px());
    g.Line(0, height_px(), 0, 0);
  }

 private:
  std::int16_t x1_, y1_, x2_, y2_;
  PlotRange values_;
  PlotRange abscissae_;
};

// The polyline through the first `entries` points.
void DrawPolyline(GraphicsDevice& g, const ChartFrame& frame, const List200<double>& values,
                  const Abscissae& abscissae, int entries) {
  g.SetLineThickness(LineThickness::kNormal);
  for (int i = 1; i < entries; ++i) {
    g.Line(frame.X(abscissae[i]), frame.Y(values[i]), frame.X(abscissae[i + 1]),
           frame.Y(values[i + 1]));
  }
}

// Each abscissa marked on the zero-value line, each value on the
// zero-abscissa line; with both minima at 0 these lines are the axes.
void DrawAxisMarks(GraphicsDevice& g, const ChartFrame& frame, const List200<double>& values,
                   const Abscissae& abscissae, int entries) {
  for (int i = 1; i <= entries; ++i) {
    g.Circle(frame.X(abscissae[i]), frame.Y(0.0), kMarkRadius_px);
    g.Circle(frame.X(0.0), frame.Y(values[i]), kMarkRadius_px);
  }
}

// The frame of a chart over its first `entries` abscissae, made the drawing
// window.
ChartFrame EnterFrame(GraphicsDevice& g, int x1, int y1, int x2, int y2, PlotRange values,
                      const Abscissae& abscissae, int entries) {
  const ChartFrame frame(x1, y1, x2, y2, values, FindAbscissaRange(abscissae, entries));
  frame.Enter(g);
  return frame;
}

// The axes, the polyline through the values and the marks on both axes.
void DrawCurve(GraphicsDevice& g, const ChartFrame& frame, const List200<double>& values,
               const Abscissae& abscissae, int entries) {
  frame.DrawAxes(g);
  DrawPolyline(g, frame, values, abscissae, entries);
  DrawAxisMarks(g, frame, values, abscissae, entries);
}

// Bars are filled in the highest colour, alternating wide dots (odd bars)
// and close dots (even bars).
constexpr int kBarFillColour = 3;

FillPattern BarPattern(int bar) {
  return bar % 2 == 1 ? FillPattern::kWideDots : FillPattern::kCloseDots;
}

}  // namespace

void LineChart(GraphicsDevice& g, int x1, int y1, int x2, int y2, const List200<double>& values,
               const Abscissae& abscissae, int n) {
  const int entries = EntriesOf(n);
  const ChartFrame frame =
      EnterFrame(g, x1, y1, x2, y2, FindValueRange(values, entries), abscissae, entries);
  DrawCurve(g, frame, values, abscissae, entries);
  SetMediumScreenWindow(g);
}

void BarChart(GraphicsDevice& g, int x1, int y1, int x2, int y2, const List200<double>& values,
              const Abscissae& abscissae, int n) {
  const int entries = EntriesOf(n);
  const ChartFrame frame =
      EnterFrame(g, x1, y1, x2, y2, FindValueRange(values, entries), abscissae, entries);
  for (int k = 1; k <= entries; ++k) {
    const double start = k == 1 ? 0.0 : abscissae[k - 1];
    g.SetFillStyle(BarPattern(k), kBarFillColour);
    g.Bar3D(frame.X(start), frame.Y(0.0), frame.X(abscissae[k]), frame.Y(values[k]), kBarDepth_px,
            Bar3DTop::kDrawn);
  }
  frame.DrawAxes(g);
  SetMediumScreenWindow(g);
}

void WeibullChart(GraphicsDevice& g, int x1, int y1, int x2, int y2, const List200<double>& curve,
                  const List200<double>& points, const Abscissae& abscissae, int n) {
  const int entries = EntriesOf(n);
  const ChartFrame frame =
      EnterFrame(g, x1, y1, x2, y2, FindValueRange(curve, points, entries), abscissae, entries);
  DrawCurve(g, frame, curve, abscissae, entries);
  for (int i = 1; i <= entries; ++i) {
    g.Circle(frame.X(abscissae[i]), frame.Y(points[i]), kMarkRadius_px);
  }
}

}  // namespace fiab
