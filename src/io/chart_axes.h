#pragma once

#include <span>
#include <string>

#include "base/result.h"
#include "io/chart_model.h"

namespace fiab::io {

// The values an axis takes: 0, or magnitudes from 1e-300 to 1e300, so that
// its margins, steps and labels stay ordinary doubles. An axis asked to
// cover anything else is refused, saying which values did not fit.
constexpr double kSmallestAxisMagnitude = 1e-300;
constexpr double kLargestAxisMagnitude = 1e300;

// A log axis over whole decades that covers [low, high] (both > 0): a tick
// at every 1..9 times a power of ten, labelled at the powers of ten (and at
// 2 and 5 times them when the axis spans at most two decades). An axis of
// more than ten decades has a line at each decade and labels at most six of
// them, every 1, 2 or 5 times 10^k decades; beyond forty decades only the
// labelled ones have a line.
Result<ChartAxis> LogTimeAxis(double low, double high);

// When a line of a probability paper's F axis gets a label.
enum class Labelled { kAlways, kOnShortAxis, kNever };

// A line of a probability paper's F axis: its percent and when it is
// labelled (kOnShortAxis: when the axis has at most 13 lines).
struct PercentLine {
  double percent;
  Labelled labelled;
};

// An axis of fractions failed on `scale` (a fraction scale, see
// io/fraction_scale.h) covering [low, high] (in (0, 1)) with room to spare,
// its ends and lines on `lines` (rising percents, one at least).
ChartAxis FractionAxis(AxisScale scale, std::span<const PercentLine> lines, double low,
                       double high);

// A linear axis from `low` to at least `high`, with ticks at steps of 1, 2 or
// 5 times a power of ten.
Result<ChartAxis> LinearAxis(double low, double high);

// The characters of its labels' size a horizontal axis is taken to hold:
// a chart of 4:3 with its legend holds a few more (its digits are 0.64 of
// the font size wide).
constexpr double kAxisLabelCharacters = 44;

// Blanks the labels of a horizontal axis that would run into each other,
// keeping their grid lines: labels stand at least half of each one's width
// and a character apart. The roundest numbers shown (those that
// the largest 1, 2 or 5 times a power of ten divides) keep their labels
// first, then the rest in the ticks' order.
void SpaceOutLabels(ChartAxis& axis);

// The value (finite) as a short label (at most five significant digits, no
// exponent for values from 0.001 to 99999).
std::string TickLabel(double value);

}  // namespace fiab::io
