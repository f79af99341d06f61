#pragma once

#include <cairo.h>

#include "io/chart_model.h"

namespace fiab::io {

// Draws the chart on a page of `width` x `height` units of `cairo`: title,
// grid and labelled axes, the confidence band, the fitted curve, the points
// and, right of the plot, the legend. Text is set in DejaVu Sans.
void DrawChart(cairo_t* cairo, const Chart& chart, double width, double height);

}  // namespace fiab::io
