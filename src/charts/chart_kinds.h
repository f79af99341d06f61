#pragma once

#include <cstdint>

#include "data/list200.h"
#include "nonparam/curve_set.h"
#include "platform/graphics_device.h"

namespace fiab {

// The three chart kinds. Each draws the first n values against their
// abscissae inside the screen rectangle (x1, y1)-(x2, y2): both ranges are
// found afresh, a chart of positive data starts at zero on both axes, and the
// axes lie on the bottom and left edges. They draw no text. With n < 1 only
// the axes are drawn.

// A polyline through the points, with a circle of radius 2 marking each
// abscissa on the zero-value line and each value on the zero-abscissa line.
// Leaves the drawing window at (0, 0)-(319, 199) with clipping on.
void LineChart(GraphicsDevice& g, int x1, int y1, int x2, int y2, const List200<double>& values,
               const Abscissae& abscissae, int n);

// One 3-D bar per value, spanning from the previous abscissa (0 for the
// first) to its own, filled with wide and close dots in turn; the axes on top.
// Leaves the drawing window at (0, 0)-(319, 199) with clipping on.
void BarChart(GraphicsDevice& g, int x1, int y1, int x2, int y2, const List200<double>& values,
              const Abscissae& abscissae, int n);

// The curve series as a polyline with the marks of a line chart, and the
// point series as circles only; one value range covers both series. Leaves
// the drawing window at the chart's rectangle with clipping off, so the
// caller can write its labels relative to (x1, y1).
void WeibullChart(GraphicsDevice& g, int x1, int y1, int x2, int y2, const List200<double>& curve,
                  const List200<double>& points, const Abscissae& abscissae, int n);

}  // namespace fiab
