#pragma once

#include <cstdint>

#include "data/list200.h"
#include "nonparam/curve_set.h"

namespace fiab {

// The offset of value v from the left edge of a rectangle from x1 to x2:
// 0 at vmin, x2 - x1 at vmax. Rounded to the nearest pixel, halves away from
// zero. A range with vmax = vmin puts every value at offset 0.
std::int16_t ScaleX(std::int16_t x1, std::int16_t x2, double v, double vmin, double vmax);
// The offset of value v from the top edge of a rectangle from y1 to y2:
// 0 at vmax, y2 - y1 at vmin, so larger values lie higher. A range with
// vmax = vmin puts every value at offset y2 - y1, on the bottom edge.
std::int16_t ScaleY(std::int16_t y1, std::int16_t y2, double v, double vmin, double vmax);

// The span a chart axis covers.
struct PlotRange {
  double min = 0.0;
  double max = 0.0;
};

// The range of the first `count` values, its minimum brought down to 0 when
// it is positive, so that a chart of positive data starts at zero. No entries
// (count < 1) give [0, 0].
PlotRange FindValueRange(const List200<double>& values, int count);
// The same over two series of the same length taken together.
PlotRange FindValueRange(const List200<double>& first, const List200<double>& second, int count);
// Failure times as chart abscissae.
Abscissae WidenedAbscissae(const List200<std::int16_t>& times);

// The same over the first `count` abscissae.
PlotRange FindAbscissaRange(const Abscissae& abscissae, int count);

}  // namespace fiab
