#pragma once

#include <cstdint>

#include "data/list200.h"

namespace fiab {

// The abscissae of a chart: failure times, or the ends of grouping intervals.
// Interval ends are sums of 16-bit widths, so they are kept wider than that.
using Abscissae = List200<std::int32_t>;

// The results of the last non-parametric computation: F, R, f and z for each
// row, their maxima, the row count and, for grouped data, the interval ends.
// The reports write it, the chart screens draw it.
struct CurveSet {
  List200<double> F;
  List200<double> R;
  List200<double> f;
  List200<double> z;
  double MaxF = 0.0;
  double MaxR = 0.0;
  double Maxf = 0.0;
  double Maxz = 0.0;
  std::int16_t PointCount = 0;
  Abscissae IntervalEnds;
};

}  // namespace fiab
