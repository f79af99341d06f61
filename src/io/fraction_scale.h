#pragma once

#include "io/chart_model.h"

namespace fiab::io {

// Whether the axis is a probability paper's axis of fractions failed.
bool IsFractionScale(AxisScale scale);

// Where a fraction failed F lies on a probability paper's axis of `scale`
// (a fraction scale): ln(-ln(1 - F)) on the Weibull scale, -ln(1 - F) on the
// exponential one, the standard normal quantile of F on the normal one and
// ln(F / (1 - F)) on the logistic one. F at or beyond 0 or 1 gives the
// infinity of that side (0 on the exponential scale), NaN stays NaN.
double FractionCoordinate(AxisScale scale, double fraction);

// The fraction failed at a position on the axis: the inverse of
// FractionCoordinate.
double FractionAtCoordinate(AxisScale scale, double coordinate);

}  // namespace fiab::io
