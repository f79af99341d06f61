#include "charts/plot_scaling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fiab {
namespace {

// Rounds half away from zero and brings offsets far outside the screen back
// into 16 bits; the drawing clips them anyway.
std::int16_t RoundToOffset(double offset) {
  if (std::isnan(offset)) return 0;
  const double lowest = std::numeric_limits<std::int16_t>::min();
  const double highest = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(std::round(std::clamp(offset, lowest, highest)));
}

// Widens `range` to take in `value`.
void Include(PlotRange& range, double value) {
  if (value > range.max) range.max = value;
  if (value < range.min) range.min = value;
}

// A range holding just the first entry of a list.
template <typename T>
PlotRange StartingAt(const List200<T>& list) {
  const double first = static_cast<double>(list[1]);
  return {first, first};
}

// Widens `range` to take in the first `entries` entries of a list.
template <typename T>
void IncludeAll(PlotRange& range, const List200<T>& list, int entries) {
  for (int i = 1; i <= entries; ++i) Include(range, static_cast<double>(list[i]));
}

// Every chart of positive data starts at zero.
PlotRange FromZero(PlotRange range) {
  if (range.min > 0.0) range.min = 0.0;
  return range;
}

}  // namespace

std::int16_t ScaleX(std::int16_t x1, std::int16_t x2, double v, double vmin, double vmax) {
  if (vmax == vmin) return 0;
  const double width_px = static_cast<double>(x2 - x1);
  return RoundToOffset(width_px * (v - vmin) / (vmax - vmin));
}

std::int16_t ScaleY(std::int16_t y1, std::int16_t y2, double v, double vmin, double vmax) {
  const int height_px = y2 - y1;
  if (vmax == vmin) return static_cast<std::int16_t>(height_px);
  return RoundToOffset(static_cast<double>(height_px) * (v - vmax) / (vmin - vmax));
}

PlotRange FindValueRange(const List200<double>& values, int count) {
  const int entries = EntriesOf(count);
  if (entries == 0) return {};
  PlotRange range = StartingAt(values);
  IncludeAll(range, values, entries);
  return FromZero(range);
}

PlotRange FindValueRange(const List200<double>& first, const List200<double>& second, int count) {
  const int entries = EntriesOf(count);
  if (entries == 0) return {};
  PlotRange range = StartingAt(first);
  IncludeAll(range, first, entries);
  IncludeAll(range, second, entries);
  return FromZero(range);
}

Abscissae WidenedAbscissae(const List200<std::int16_t>& times) {
  Abscissae abscissae;
  for (int i = 1; i <= List200<std::int16_t>::kSize; ++i) abscissae[i] = times[i];
  return abscissae;
}

PlotRange FindAbscissaRange(const Abscissae& abscissae, int count) {
  const int entries = EntriesOf(count);
  if (entries == 0) return {};
  PlotRange range = StartingAt(abscissae);
  IncludeAll(range, abscissae, entries);
  return FromZero(range);
}

}  // namespace fiab
