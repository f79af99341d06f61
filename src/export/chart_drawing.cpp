/*
 * Draws a reliability chart on a cairo context: grid and axes, an optional band, the fitted line,
 * the points, a legend and a title. LayOut measures the texts first and fixes the plot area, from
 * which two AxisMap objects turn data values into page positions for the drawing functions. The
 * context's font face and size are shared state: each step relies on what the step before it left
 * set, so the order of calls in DrawChart matters.
 */
#include "export/chart_drawing.h"

#include <algorithm>
#include <cmath>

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
constexpr Colour kFittedColour{0.05, 0.30, 0.70};
// Translucent, so that the grid drawn before it shows through the band.
constexpr Colour kBandFill{0.05, 0.30, 0.70, 0.15};
constexpr Colour kBandEdge{0.05, 0.30, 0.70, 0.6};

constexpr const char* kFontFamily = "DejaVu Sans";

void SetColour(cairo_t* cairo, const Colour& colour) {
  cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, colour.alpha);
}

// An axis value as a position along the axis, before scaling to the page.
double AxisCoordinate(AxisScale scale, double value) {
  // The kWeibull scale is ln(-ln(1 - F)), which makes a Weibull distribution a straight line over
  // a logarithmic time axis; F = 0.5 gives about -0.367. log1p keeps the precision for small F.
  // The log base differs between the scales, but AxisMap uses only ratios of differences, where it
  // cancels out.
  switch (scale) {
    case AxisScale::kLog:
      return std::log10(value);
    case AxisScale::kWeibull:
      return std::log(-std::log1p(-value));
    case AxisScale::kLinear:
      break;
  }
  return value;
}

// Where the values of one axis go on the page.
class AxisMap {
 public:
  // The axis ends must be finite and different once put on their scale: a log axis needs low above
  // 0, a Weibull axis both ends strictly between 0 and 1. page_low may be larger than page_high,
  // which turns the axis round.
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
    // NaN, such as the logarithm of a negative value, would pass through clamp unchanged, so it is
    // first replaced by the lower limit.
    if (std::isnan(coordinate)) coordinate = low_ - span;
    coordinate = std::clamp(coordinate, low_ - span, high_ + span);
    // On a log axis from 10 to 1000 over page 100 to 500, the value 100 has coordinate 2 and lands
    // at 100 + (2 - 1) / 2 * 400 = 300. The value 0 is held one span below the axis, at -300.
    return page_low_ + (coordinate - low_) / span * (page_high_ - page_low_);
  }

 private:
  AxisScale scale_;
  double low_, high_, page_low_, page_high_;
};

struct Layout {
  double font;         // the text size
  double legend_font;  // smaller when the legend's longest line needs it
  double left, right, top, bottom;  // the plot area
  double legend_left;
};

double TextWidth(cairo_t* cairo, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cairo, text.c_str(), &extents);
  // The advance, unlike the ink width, counts the blanks at the ends of the text too.
  return extents.x_advance;
}

enum class Anchor { kStart, kMiddle, kEnd };

void DrawText(cairo_t* cairo, const std::string& text, double x, double baseline, Anchor anchor) {
  const double width = TextWidth(cairo, text);
  const double shift = anchor == Anchor::kStart ? 0 : anchor == Anchor::kMiddle ? width / 2 : width;
  cairo_move_to(cairo, x - shift, baseline);
  cairo_show_text(cairo, text.c_str());
}

// The order is a contract with DrawLegend, which picks each line's mark by its index: points,
// fitted line, the band if there is one, then the notes.
std::vector<std::string> LegendLines(const Chart& chart) {
  std::vector<std::string> lines{chart.points_label, chart.fitted_label};
  if (!chart.band_lower.empty()) lines.push_back(chart.band_label);
  lines.insert(lines.end(), chart.notes.begin(), chart.notes.end());
  return lines;
}

// Needs the font face already selected, since it measures text, and leaves the context at
// layout.font, the size DrawGridAndAxes then writes with.
Layout LayOut(cairo_t* cairo, const Chart& chart, double width, double height) {
  Layout layout;
  // The text follows the shorter page side: 630 gives 15, while anything under 252 stays at 6 and
  // anything over 840 at 20.
  layout.font = std::clamp(std::min(width, height) / 42, 6.0, 20.0);
  cairo_set_font_size(cairo, layout.font);
  double legend_width = 0;
  for (const std::string& line : LegendLines(chart)) {
    legend_width = std::max(legend_width, TextWidth(cairo, line));
  }
  // Marks and gaps take 3.5 font sizes besides the text.
  const double widest = width * 0.34;
  const double wanted = legend_width + 3.5 * layout.font;
  // The legend gets at most 34% of the width and its font shrinks to fit. With width 1000 and font
  // 15, a longest line of 372.5 wants 425 but gets 340, so the legend font is 15 * 340 / 425 = 12.
  layout.legend_font = wanted > widest ? layout.font * widest / wanted : layout.font;
  legend_width = std::min(wanted, widest);
  double label_width = 0;
  for (const AxisTick& tick : chart.y.ticks) label_width = std::max(label_width, TextWidth(cairo, tick.label));
  // Leaves room, from the page edge inwards, for the rotated axis title, the widest tick label and
  // a gap of 0.4 font sizes before the plot.
  layout.left = label_width + 2.8 * layout.font;
  layout.right = width - legend_width - 1.5 * layout.font;
  layout.top = 3 * layout.font;
  layout.bottom = height - 3.6 * layout.font;
  layout.legend_left = layout.right + 1.2 * layout.font;
  return layout;
}

void DrawGridAndAxes(cairo_t* cairo, const Chart& chart, const Layout& layout, const AxisMap& x,
                     const AxisMap& y) {
  const double line = layout.font / 14;
  for (const AxisTick& tick : chart.x.ticks) {
    // A tick without a label is a minor one: it gets a paler line and no text.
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
    // The baseline sits 0.35 font sizes below the grid line, so that the label looks centred on
    // it.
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
  // Moving the origin to the title's centre before rotating lets the text be centred at 0, 0,
  // reading upwards. The restore keeps the rotation from everything drawn later.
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
  // Without a new sub-path, cairo_arc would join this circle to the previous one with a straight
  // line.
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, page_x, page_y, font * 0.28, 0, 2 * M_PI);
}

void DrawData(cairo_t* cairo, const Chart& chart, const Layout& layout, const AxisMap& x,
              const AxisMap& y) {
  cairo_save(cairo);
  cairo_rectangle(cairo, layout.left, layout.top, layout.right - layout.left,
                  layout.bottom - layout.top);
  // Hides whatever AxisMap holds outside the plot. The clip lasts until the restore at the end;
  // without that, the legend and title would be cut away.
  cairo_clip(cairo);
  if (!chart.band_lower.empty()) {
    TracePolyline(cairo, chart.band_lower, x, y);
    // The upper edge is followed backwards, so that the outline runs round the band; forwards, it
    // would cross itself.
    for (auto point = chart.band_upper.rbegin(); point != chart.band_upper.rend(); ++point) {
      cairo_line_to(cairo, x(point->x), y(point->y));
    }
    cairo_close_path(cairo);
    SetColour(cairo, kBandFill);
    cairo_fill(cairo);
    SetColour(cairo, kBandEdge);
    cairo_set_line_width(cairo, layout.font / 12);
    // The fill used up the path, so the edges are traced again, as two open lines without the
    // band's closing ends.
    TracePolyline(cairo, chart.band_lower, x, y);
    cairo_stroke(cairo);
    TracePolyline(cairo, chart.band_upper, x, y);
    cairo_stroke(cairo);
  }
  SetColour(cairo, kFittedColour);
  cairo_set_line_width(cairo, layout.font / 6);
  TracePolyline(cairo, chart.fitted, x, y);
  cairo_stroke(cairo);
  // All marks gather in one path, so a single fill and a single stroke paint them, with every
  // outline above every fill.
  for (const ChartPoint& point : chart.points) DrawPointMark(cairo, x(point.x), y(point.y), layout.font);
  SetColour(cairo, kPointColour);
  cairo_fill_preserve(cairo);
  SetColour(cairo, kInk);
  cairo_set_line_width(cairo, layout.font / 16);
  cairo_stroke(cairo);
  cairo_restore(cairo);
}

void DrawLegend(cairo_t* cairo, const Chart& chart, const Layout& layout) {
  const std::vector<std::string> lines = LegendLines(chart);
  const double font = layout.legend_font;
  cairo_set_font_size(cairo, font);
  const double row = 1.5 * font;
  const double mark_x = layout.legend_left + 0.9 * font;
  const double text_x = layout.legend_left + 2.2 * font;
  double baseline = layout.top + layout.font;
  for (std::size_t i = 0; i < lines.size(); ++i, baseline += row) {
    const double middle = baseline - 0.35 * font;
    const bool band_line = i == 2 && !chart.band_lower.empty();
    if (i == 0) {
      DrawPointMark(cairo, mark_x, middle, font);
      SetColour(cairo, kPointColour);
      cairo_fill(cairo);
    } else if (i == 1) {
      SetColour(cairo, kFittedColour);
      cairo_set_line_width(cairo, font / 6);
      cairo_move_to(cairo, mark_x - 0.7 * font, middle);
      cairo_line_to(cairo, mark_x + 0.7 * font, middle);
      cairo_stroke(cairo);
    } else if (band_line) {
      SetColour(cairo, kBandFill);
      cairo_rectangle(cairo, mark_x - 0.7 * font, middle - 0.4 * font,
                      1.4 * font, 0.8 * font);
      cairo_fill(cairo);
    }
    SetColour(cairo, kInk);
    // Notes have no mark, so they start at the legend's left edge. They begin at index 2, or at 3
    // when the band takes a line.
    const bool note = i >= (chart.band_lower.empty() ? 2u : 3u);
    DrawText(cairo, lines[i], note ? layout.legend_left : text_x, baseline, Anchor::kStart);
  }
}

}  // namespace

// Paints the whole surface white first, then draws from back to front. The legend comes after the
// axes because it changes the font size, and the title last because it also turns the face bold.
void DrawChart(cairo_t* cairo, const Chart& chart, double width, double height) {
  cairo_select_font_face(cairo, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  const Layout layout = LayOut(cairo, chart, width, height);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  const AxisMap x(chart.x, layout.left, layout.right);
  // Page y grows downwards, so bottom is passed as the low end to make larger values stand higher.
  const AxisMap y(chart.y, layout.bottom, layout.top);
  DrawGridAndAxes(cairo, chart, layout, x, y);
  DrawData(cairo, chart, layout, x, y);
  DrawLegend(cairo, chart, layout);
  cairo_select_font_face(cairo, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cairo, layout.font * 1.15);
  SetColour(cairo, kInk);
  DrawText(cairo, chart.title, (layout.left + layout.right) / 2, 1.8 * layout.font, Anchor::kMiddle);
}

}  // namespace fiab::io
