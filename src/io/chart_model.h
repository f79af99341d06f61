#pragma once

#include <string>
#include <vector>

namespace fiab::io {

// How an axis maps its values onto the page.
enum class AxisScale {
  kLinear,  // the value itself
  kLog,     // log10 of the value (times on probability paper)
  // Fractions failed F of a probability paper, labelled in percent (see
  // io/fraction_scale.h):
  kWeibull,      // ln(-ln(1 - F)) (Weibull and Gumbel papers)
  kExponential,  // -ln(1 - F)
  kNormal,       // the standard normal quantile of F (normal and lognormal papers)
  kLogistic,     // ln(F / (1 - F)) (loglogistic paper)
};

struct AxisTick {
  double value;       // in the axis's own units (a time, a fraction failed)
  std::string label;  // empty for a tick with a grid line but no label
};

struct ChartAxis {
  std::string title;
  AxisScale scale = AxisScale::kLinear;
  double low = 0;  // the values at the two ends, low < high
  double high = 1;
  std::vector<AxisTick> ticks;
};

struct ChartPoint {
  double x;
  double y;
};

// How a curve is drawn.
enum class CurveStyle {
  kLine,       // a polyline in the curve's colour
  kMarks,      // a mark at each point in the curve's colour (a fit's points)
  kReference,  // a dashed line in ink, taking no colour (the 1:1 line)
};

// A fitted curve and its legend text.
struct ChartCurve {
  std::string label;
  std::vector<ChartPoint> points;  // a polyline
  CurveStyle style = CurveStyle::kLine;
  // The data the line was fitted to, marks in its colour (a line of its own
  // for each group of the data).
  std::vector<ChartPoint> marks{};
};

// Everything a chart shows, in the axes' own units: the drawing knows only
// this, so the same chart comes out as SVG, PDF or PNG.
struct Chart {
  std::string title;
  ChartAxis x;
  ChartAxis y;
  std::vector<ChartPoint> points;  // the estimates, one marker each
  // Estimates beyond the value axis, drawn at its edge as open marks (x
  // their own, y at the edge): never left out without a word.
  std::vector<ChartPoint> edge_points;
  // The nonparametric estimate as a line (a step curve or a smoothed one),
  // in the points' colour, and its band's edges.
  std::vector<ChartPoint> estimate_line;
  std::vector<ChartPoint> estimate_lower;
  std::vector<ChartPoint> estimate_upper;
  std::vector<ChartCurve> fitted;      // the fitted curves, each in its colour
  std::vector<ChartPoint> band_lower;  // the confidence band's edges, or empty
  std::vector<ChartPoint> band_upper;
  // The legend: the points, each curve, the band, then notes.
  std::string points_label;         // for the points, or the estimate's line
  std::string edge_points_label;    // shown only with edge points
  std::string estimate_band_label;  // shown only with the estimate's band
  std::string band_label;           // shown only with a band
  std::vector<std::string> notes;
};

}  // namespace fiab::io
