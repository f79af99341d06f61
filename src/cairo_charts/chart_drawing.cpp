#include "cairo_charts/chart_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "io/fraction_scale.h"

namespace fiab::io {
namespace {

struct Colour {
  double red, green, blue, alpha = 1;
};
// The chart's colours, chosen to stay apart when printed in grey.
constexpr Colour kInk{0.1, 0.1, 0.1};
constexpr Colour kGridMajor{0.72, 0.72, 0.72};
constexpr Colour kGridMinor{0.88, 0.88, 0.88};
constexpr Colour kPointColour{0.80, 0.10, 0.10};
// The fitted curves' colours, the first for a chart of one fit: as many as
// the distributions that `--distribution all` fits, so no two curves of one
// chart share a colour.
constexpr std::array<Colour, 10> kCurveColours{{
    {0.05, 0.30, 0.70},
    {0.10, 0.55, 0.20},
    {0.85, 0.45, 0.00},
    {0.55, 0.25, 0.65},
    {0.35, 0.70, 0.90},
    {0.45, 0.45, 0.45},
    {0.60, 0.40, 0.10},
    {0.90, 0.60, 0.75},
    {0.00, 0.50, 0.50},
    {0.75, 0.10, 0.45},
}};
constexpr Colour kBandFill{0.05, 0.30, 0.70, 0.15};
constexpr Colour kBandEdge{0.05, 0.30, 0.70, 0.6};

constexpr const char* kFontFamily = "DejaVu Sans";

void SetColour(cairo_t* cairo, const Colour& colour) {
  cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, colour.alpha);
}

// An axis value as a position along the axis, before scaling to the page.
double AxisCoordinate(AxisScale scale, double value) {
  if (IsFractionScale(scale)) return FractionCoordinate(scale, value);
  return scale == AxisScale::kLog ? std::log10(value) : value;
}

// Where the values of one axis go on the page.
class AxisMap {
 public:
  AxisMap(const ChartAxis& axis, double page_low, double page_high)
      : scale_(axis.scale),
        low_(AxisCoordinate(axis.scale, axis.low)),
        high_(AxisCoordinate(axis.scale, axis.high)),
        page_low_(page_low),
        page_high_(page_high) {}

  // Values beyond the axis (a band edge at F = 0 or 1 included) are held a
  // little outside the plot, where the clip hides them.
  double operator()(double value) const {
    double coordinate = AxisCoordinate(scale_, value);
    const double span = high_ - low_;
    if (std::isnan(coordinate)) coordinate = low_ - span;
    coordinate = std::clamp(coordinate, low_ - span, high_ + span);
    return page_low_ + (coordinate - low_) / span * (page_high_ - page_low_);
  }

 private:
  AxisScale scale_;
  double low_, high_, page_low_, page_high_;
};

struct Layout {
  double font;                      // the text size
  double left, right, top, bottom;  // the plot area
  double legend_left;
  double legend_width;
  double page_height;
};

// The legend's text is a little smaller than the axes'.
constexpr double kLegendFontShare = 0.9;
// The legend takes at most this share of the page's width.
constexpr double kLegendWidthShare = 0.34;
// Room for a legend mark and the gaps around it, in font sizes.
constexpr double kLegendMarkRoom = 2.2;

enum class LegendMark { kPoints, kEdgePoints, kEstimateLine, kEstimateBand, kFitted, kBand, kNone };

// Whether a point's mark is filled, or only its ring (a point held at the
// axis's edge).
enum class MarkFill { kFilled, kOpen };

struct LegendRow {
  LegendMark mark;
  std::string text;
  bool indented = false;  // a row of a marked line stands right of the marks
  std::size_t curve = 0;  // for kFitted: which curve, drawn in which style
  CurveStyle style = CurveStyle::kLine;
  bool marked = false;  // for kFitted: a line with marks of its data
};

const Colour& CurveColour(std::size_t curve) { return kCurveColours[curve % kCurveColours.size()]; }

double TextWidth(cairo_t* cairo, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cairo, text.c_str(), &extents);
  return extents.x_advance;
}

enum class Anchor { kStart, kMiddle, kEnd };

void DrawText(cairo_t* cairo, const std::string& text, double x, double baseline, Anchor anchor) {
  const double width = TextWidth(cairo, text);
  const double shift = anchor == Anchor::kStart ? 0 : anchor == Anchor::kMiddle ? width / 2 : width;
  cairo_move_to(cairo, x - shift, baseline);
  cairo_show_text(cairo, text.c_str());
}

// The legend's lines, each with its mark; notes have none.
// A chart whose points are all in its curves (pp, qq) has no points' line.
std::vector<LegendRow> LegendLines(const Chart& chart) {
  std::vector<LegendRow> lines;
  if (!chart.points_label.empty()) {
    lines.push_back({chart.estimate_line.empty() ? LegendMark::kPoints : LegendMark::kEstimateLine,
                     chart.points_label});
  }
  if (!chart.edge_points.empty())
    lines.push_back({LegendMark::kEdgePoints, chart.edge_points_label});
  if (!chart.estimate_lower.empty()) {
    lines.push_back({LegendMark::kEstimateBand, chart.estimate_band_label});
  }
  for (std::size_t i = 0; i < chart.fitted.size(); ++i) {
    lines.push_back({LegendMark::kFitted, chart.fitted[i].label, true, i, chart.fitted[i].style,
                     !chart.fitted[i].marks.empty()});
  }
  if (!chart.band_lower.empty()) lines.push_back({LegendMark::kBand, chart.band_label});
  for (const std::string& note : chart.notes) lines.push_back({LegendMark::kNone, note});
  return lines;
}

// The lines broken at blanks into rows no wider than `width` (a single word
// wider than that keeps its row).
std::vector<LegendRow> LegendRows(cairo_t* cairo, const Chart& chart, double width, double font) {
  std::vector<LegendRow> rows;
  for (const LegendRow& line : LegendLines(chart)) {
    const double room = width - (line.mark == LegendMark::kNone ? 0 : kLegendMarkRoom * font);
    const bool indented = line.mark != LegendMark::kNone;
    LegendRow row{line.mark, "", indented, line.curve, line.style, line.marked};
    std::size_t at = 0;
    while (at <= line.text.size()) {
      const std::size_t blank = std::min(line.text.find(' ', at), line.text.size());
      const std::string word = line.text.substr(at, blank - at);
      const std::string longer = row.text.empty() ? word : row.text + " " + word;
      if (!row.text.empty() && TextWidth(cairo, longer) > room) {
        rows.push_back(row);
        row = {LegendMark::kNone, word, indented, line.curve};
      } else {
        row.text = longer;
      }
      at = blank + 1;
    }
    rows.push_back(row);
  }
  return rows;
}

Layout LayOut(cairo_t* cairo, const Chart& chart, double width, double height) {
  Layout layout;
  layout.font = std::clamp(std::min(width, height) / 42, 6.0, 20.0);
  cairo_set_font_size(cairo, kLegendFontShare * layout.font);
  double legend_width = 0;
  for (const LegendRow& line : LegendLines(chart)) {
    const double mark = line.mark == LegendMark::kNone ? 0 : kLegendMarkRoom * layout.font;
    legend_width = std::max(legend_width, TextWidth(cairo, line.text) + mark);
  }
  layout.legend_width = std::min(legend_width, width * kLegendWidthShare);
  cairo_set_font_size(cairo, layout.font);
  double label_width = 0;
  for (const AxisTick& tick : chart.y.ticks) {
    label_width = std::max(label_width, TextWidth(cairo, tick.label));
  }
  layout.left = label_width + 2.8 * layout.font;
  layout.right = width - layout.legend_width - 2.4 * layout.font;
  layout.top = 3 * layout.font;
  layout.bottom = height - 3.6 * layout.font;
  layout.legend_left = layout.right + 1.2 * layout.font;
  layout.page_height = height;
  return layout;
}

void DrawGridAndAxes(cairo_t* cairo, const Chart& chart, const Layout& layout, const AxisMap& x,
                     const AxisMap& y) {
  const double line = layout.font / 14;
  for (const AxisTick& tick : chart.x.ticks) {
    SetColour(cairo, tick.label.empty() ? kGridMinor : kGridMajor);
    cairo_set_line_width(cairo, line);
    cairo_move_to(cairo, x(tick.value), layout.top);
    cairo_line_to(cairo, x(tick.value), layout.bottom);
    cairo_stroke(cairo);
    if (tick.label.empty()) continue;
    SetColour(cairo, kInk);
    DrawText(cairo, tick.label, x(tick.value), layout.bottom + 1.3 * layout.font, Anchor::kMiddle);
  }
  for (const AxisTick& tick : chart.y.ticks) {
    SetColour(cairo, tick.label.empty() ? kGridMinor : kGridMajor);
    cairo_set_line_width(cairo, line);
    cairo_move_to(cairo, layout.left, y(tick.value));
    cairo_line_to(cairo, layout.right, y(tick.value));
    cairo_stroke(cairo);
    if (tick.label.empty()) continue;
    SetColour(cairo, kInk);
    DrawText(cairo, tick.label, layout.left - 0.4 * layout.font, y(tick.value) + 0.35 * layout.font,
             Anchor::kEnd);
  }
  SetColour(cairo, kInk);
  cairo_set_line_width(cairo, 1.5 * line);
  cairo_rectangle(cairo, layout.left, layout.top, layout.right - layout.left,
                  layout.bottom - layout.top);
  cairo_stroke(cairo);
  DrawText(cairo, chart.x.title, (layout.left + layout.right) / 2,
           layout.bottom + 2.8 * layout.font, Anchor::kMiddle);
  cairo_save(cairo);
  cairo_translate(cairo, 1.2 * layout.font, (layout.top + layout.bottom) / 2);
  cairo_rotate(cairo, -M_PI / 2);
  DrawText(cairo, chart.y.title, 0, 0, Anchor::kMiddle);
  cairo_restore(cairo);
}

void TracePolyline(cairo_t* cairo, const std::vector<ChartPoint>& points, const AxisMap& x,
                   const AxisMap& y) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      cairo_move_to(cairo, x(points[i].x), y(points[i].y));
    } else {
      cairo_line_to(cairo, x(points[i].x), y(points[i].y));
    }
  }
}

void DrawPointMark(cairo_t* cairo, double page_x, double page_y, double font) {
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, page_x, page_y, font * 0.28, 0, 2 * M_PI);
}

// The points' marks, filled and outlined. A mark that would fall on one
// already drawn (within a quarter of its radius) or wholly outside the plot
// is left out, and the marks go to cairo in runs: its rasterizer works on
// a whole path at once, so a million marks in one path would take minutes,
// and in runs of a few hundred they take no longer than their number.
void DrawPointMarks(cairo_t* cairo, const std::vector<ChartPoint>& points, const Layout& layout,
                    const AxisMap& x, const AxisMap& y, MarkFill fill,
                    const Colour& colour = kPointColour) {
  const double radius = layout.font * 0.28;
  const double cell = radius / 4;
  constexpr std::size_t kMarksARun = 512;
  std::unordered_set<std::uint64_t> drawn;
  std::size_t in_run = 0;
  const auto draw_run = [&] {
    SetColour(cairo, fill == MarkFill::kFilled ? colour : Colour{1, 1, 1});
    cairo_fill_preserve(cairo);
    SetColour(cairo, fill == MarkFill::kFilled ? kInk : colour);
    cairo_set_line_width(cairo, fill == MarkFill::kFilled ? layout.font / 16 : layout.font / 9);
    cairo_stroke(cairo);
    in_run = 0;
  };
  for (const ChartPoint& point : points) {
    const double page_x = x(point.x), page_y = y(point.y);
    const bool seen = page_x > layout.left - radius && page_x < layout.right + radius &&
                      page_y > layout.top - radius && page_y < layout.bottom + radius;
    if (!seen) continue;  // also a coordinate that is not finite
    const auto column = static_cast<std::uint32_t>((page_x - layout.left + radius) / cell);
    const auto row = static_cast<std::uint32_t>((page_y - layout.top + radius) / cell);
    if (!drawn.insert(std::uint64_t{column} << 32 | row).second) continue;
    DrawPointMark(cairo, page_x, page_y, layout.font);
    if (++in_run == kMarksARun) draw_run();
  }
  if (in_run > 0) draw_run();
}

// Dashes of a band's edges and of a reference line.
std::array<double, 2> Dashes(double font) { return {font / 2.5, font / 4}; }

void DrawCurve(cairo_t* cairo, const ChartCurve& curve, std::size_t index, const Layout& layout,
               const AxisMap& x, const AxisMap& y) {
  switch (curve.style) {
    case CurveStyle::kMarks:
      DrawPointMarks(cairo, curve.points, layout, x, y, MarkFill::kFilled, CurveColour(index));
      return;
    case CurveStyle::kReference: {
      const std::array<double, 2> dashes = Dashes(layout.font);
      SetColour(cairo, kInk);
      cairo_set_line_width(cairo, layout.font / 10);
      cairo_set_dash(cairo, dashes.data(), static_cast<int>(dashes.size()), 0);
      TracePolyline(cairo, curve.points, x, y);
      cairo_stroke(cairo);
      cairo_set_dash(cairo, nullptr, 0, 0);
      return;
    }
    case CurveStyle::kLine:
      break;
  }
  SetColour(cairo, CurveColour(index));
  cairo_set_line_width(cairo, layout.font / 6);
  TracePolyline(cairo, curve.points, x, y);
  cairo_stroke(cairo);
  DrawPointMarks(cairo, curve.marks, layout, x, y, MarkFill::kFilled, CurveColour(index));
}

void DrawData(cairo_t* cairo, const Chart& chart, const Layout& layout, const AxisMap& x,
              const AxisMap& y) {
  cairo_save(cairo);
  cairo_rectangle(cairo, layout.left, layout.top, layout.right - layout.left,
                  layout.bottom - layout.top);
  cairo_clip(cairo);
  if (!chart.band_lower.empty()) {
    TracePolyline(cairo, chart.band_lower, x, y);
    for (auto point = chart.band_upper.rbegin(); point != chart.band_upper.rend(); ++point) {
      cairo_line_to(cairo, x(point->x), y(point->y));
    }
    cairo_close_path(cairo);
    SetColour(cairo, kBandFill);
    cairo_fill(cairo);
    SetColour(cairo, kBandEdge);
    cairo_set_line_width(cairo, layout.font / 12);
    TracePolyline(cairo, chart.band_lower, x, y);
    cairo_stroke(cairo);
    TracePolyline(cairo, chart.band_upper, x, y);
    cairo_stroke(cairo);
  }
  for (std::size_t i = 0; i < chart.fitted.size(); ++i) {
    DrawCurve(cairo, chart.fitted[i], i, layout, x, y);
  }
  SetColour(cairo, kPointColour);
  cairo_set_line_width(cairo, layout.font / 8);
  TracePolyline(cairo, chart.estimate_line, x, y);
  cairo_stroke(cairo);
  const std::array<double, 2> dashes = Dashes(layout.font);
  cairo_set_dash(cairo, dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_set_line_width(cairo, layout.font / 12);
  for (const std::vector<ChartPoint>* edge : {&chart.estimate_lower, &chart.estimate_upper}) {
    TracePolyline(cairo, *edge, x, y);
    cairo_stroke(cairo);
  }
  cairo_set_dash(cairo, nullptr, 0, 0);
  DrawPointMarks(cairo, chart.points, layout, x, y, MarkFill::kFilled);
  cairo_restore(cairo);
  // Marks at the edge sit half outside the plot: drawn unclipped.
  DrawPointMarks(cairo, chart.edge_points, layout, x, y, MarkFill::kOpen);
}

enum class Stroke { kSolid, kDashed };

// A legend's short line of the current colour, centred on x.
void DrawLegendLine(cairo_t* cairo, double x, double middle, double font, double width,
                    Stroke stroke) {
  cairo_set_line_width(cairo, width);
  if (stroke == Stroke::kDashed) {
    const std::array<double, 2> dashes = Dashes(font);
    cairo_set_dash(cairo, dashes.data(), 2, 0);
  }
  cairo_move_to(cairo, x - 0.7 * font, middle);
  cairo_line_to(cairo, x + 0.7 * font, middle);
  cairo_stroke(cairo);
  cairo_set_dash(cairo, nullptr, 0, 0);
}

void DrawLegendMark(cairo_t* cairo, const LegendRow& row, double x, double middle, double font) {
  switch (row.mark) {
    case LegendMark::kPoints:
      DrawPointMark(cairo, x, middle, font);
      SetColour(cairo, kPointColour);
      cairo_fill(cairo);
      break;
    case LegendMark::kEdgePoints:
      DrawPointMark(cairo, x, middle, font);
      SetColour(cairo, kPointColour);
      cairo_set_line_width(cairo, font / 9);
      cairo_stroke(cairo);
      break;
    case LegendMark::kEstimateLine:
    case LegendMark::kEstimateBand:
      SetColour(cairo, kPointColour);
      DrawLegendLine(cairo, x, middle, font,
                     row.mark == LegendMark::kEstimateLine ? font / 8 : font / 12,
                     row.mark == LegendMark::kEstimateBand ? Stroke::kDashed : Stroke::kSolid);
      break;
    case LegendMark::kFitted:
      if (row.style == CurveStyle::kMarks) {
        DrawPointMark(cairo, x, middle, font);
        SetColour(cairo, CurveColour(row.curve));
        cairo_fill(cairo);
        break;
      }
      SetColour(cairo, row.style == CurveStyle::kReference ? kInk : CurveColour(row.curve));
      DrawLegendLine(cairo, x, middle, font,
                     row.style == CurveStyle::kReference ? font / 10 : font / 6,
                     row.style == CurveStyle::kReference ? Stroke::kDashed : Stroke::kSolid);
      if (row.marked) {
        DrawPointMark(cairo, x, middle, font);
        SetColour(cairo, CurveColour(row.curve));
        cairo_fill(cairo);
      }
      break;
    case LegendMark::kBand:
      SetColour(cairo, kBandFill);
      cairo_rectangle(cairo, x - 0.7 * font, middle - 0.4 * font, 1.4 * font, 0.8 * font);
      cairo_fill(cairo);
      break;
    case LegendMark::kNone:
      break;
  }
}

void DrawLegend(cairo_t* cairo, const Chart& chart, const Layout& layout) {
  // A long legend (every distribution fitted) is set smaller until it fits
  // the page's height, so no line of it is cut off.
  constexpr double kSmallestShare = 0.5;
  double font = kLegendFontShare * layout.font;
  std::vector<LegendRow> rows;
  while (true) {
    cairo_set_font_size(cairo, font);
    rows = LegendRows(cairo, chart, layout.legend_width, font);
    const double bottom = layout.top + layout.font + static_cast<double>(rows.size()) * 1.45 * font;
    if (bottom <= layout.page_height || font <= kSmallestShare * layout.font) break;
    font *= 0.95;
  }
  const double mark_x = layout.legend_left + 0.8 * layout.font;
  const double text_x = layout.legend_left + kLegendMarkRoom * layout.font;
  double baseline = layout.top + layout.font;
  for (const LegendRow& row : rows) {
    DrawLegendMark(cairo, row, mark_x, baseline - 0.35 * font, font);
    SetColour(cairo, kInk);
    DrawText(cairo, row.text, row.indented ? text_x : layout.legend_left, baseline, Anchor::kStart);
    baseline += 1.45 * font;
  }
}

}  // namespace

void DrawChart(cairo_t* cairo, const Chart& chart, double width, double height) {
  cairo_select_font_face(cairo, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  const Layout layout = LayOut(cairo, chart, width, height);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  const AxisMap x(chart.x, layout.left, layout.right);
  const AxisMap y(chart.y, layout.bottom, layout.top);
  DrawGridAndAxes(cairo, chart, layout, x, y);
  DrawData(cairo, chart, layout, x, y);
  DrawLegend(cairo, chart, layout);
  cairo_select_font_face(cairo, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cairo, layout.font * 1.15);
  SetColour(cairo, kInk);
  DrawText(cairo, chart.title, (layout.left + layout.right) / 2, 1.8 * layout.font,
           Anchor::kMiddle);
}

}  // namespace fiab::io
