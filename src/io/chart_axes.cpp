#include "io/chart_axes.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "io/fraction_scale.h"

namespace fiab::io {
namespace {

// An axis of fractions failed leaves this much room (in its coordinate)
// beyond its data.
constexpr double kFractionMargin = 0.15;
// A time axis leaves this factor of room beyond its data.
constexpr double kTimeMargin = 1.15;

// The steps 1, 2, 5 of each decade: the largest at or below `value`, or
// the smallest at or above it.
enum class Snap { kDown, kUp };
double SnapToSteps(double value, Snap snap) {
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  const std::array<double, 4> steps{1, 2, 5, 10};
  if (snap == Snap::kDown) {
    double chosen = power;
    for (const double step : steps) {
      if (step * power <= value * (1 + 1e-12)) chosen = step * power;
    }
    return chosen;
  }
  for (const double step : steps) {
    if (step * power >= value * (1 - 1e-12)) return step * power;
  }
  return 10 * power;
}

bool InAxisDomain(double value) {
  const double magnitude = std::fabs(value);
  return magnitude == 0 ||
         (magnitude >= kSmallestAxisMagnitude && magnitude <= kLargestAxisMagnitude);
}

// Whether [low, high] can be an axis (`positive`: a log axis, above 0);
// if not, why.
enum class Sign { kAny, kPositive };
Status CheckAxisRange(double low, double high, Sign sign) {
  if (!std::isfinite(low) || !std::isfinite(high)) {
    return Refusal{"valori care nu sunt numere finite"};
  }
  const bool fits = low <= high && InAxisDomain(low) && InAxisDomain(high) &&
                    (sign == Sign::kAny || low > 0) &&
                    (high == low || high - low >= kSmallestAxisMagnitude);
  if (fits) return {};
  return Refusal{"valorile de la " + TickLabel(low) + " la " + TickLabel(high) +
                 " nu incap pe o axa a graficului (" + (sign == Sign::kPositive ? "" : "0 sau ") +
                 "marimi de la " + TickLabel(kSmallestAxisMagnitude) + " la " +
                 TickLabel(kLargestAxisMagnitude) + ")"};
}

// Decades of a log axis beyond which fewer lines are drawn (see LogTimeAxis),
// and the labels a longer one has at most: its labels, such as "1e+200",
// are wider than those of ten decades.
constexpr int kMostLabelledDecades = 10;
constexpr int kMostGridDecades = 40;
constexpr int kMostLongAxisLabels = 6;

// The decades between labels of a long axis: 1, 2 or 5 times a power of
// ten, so that at most kMostLongAxisLabels of `decades` are labelled.
int LabelledDecadeStep(int decades) {
  for (int power = 1;; power *= 10) {
    for (const int factor : {1, 2, 5}) {
      if (decades <= factor * power * (kMostLongAxisLabels - 1)) return factor * power;
    }
  }
}

// Where a value stands along an axis of `scale`, before scaling to the page.
double AxisPosition(AxisScale scale, double value) {
  if (IsFractionScale(scale)) return FractionCoordinate(scale, value);
  return scale == AxisScale::kLog ? std::log10(value) : value;
}

// The largest 1, 2 or 5 times a power of ten that divides `value` a whole
// number of times, down to a millionth of it (0 when none does; 0 itself
// is the roundest of all).
double Roundness(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return INFINITY;
  double power = std::pow(10.0, std::floor(std::log10(magnitude)));
  for (int decade = 0; decade < 7; ++decade, power /= 10) {
    for (const double step : {5.0, 2.0, 1.0}) {
      const double times = magnitude / (step * power);
      if (times >= 1 - 1e-9 && std::fabs(times - std::round(times)) < 1e-9 * times) {
        return step * power;
      }
    }
  }
  return 0;
}

// Spaces between labels, in characters of their size.
constexpr double kLabelGapCharacters = 1;

}  // namespace

void SpaceOutLabels(ChartAxis& axis) {
  const double low = AxisPosition(axis.scale, axis.low);
  const double span = AxisPosition(axis.scale, axis.high) - low;
  if (!(span > 0)) return;
  struct Placed {
    double at;  // in characters from the axis's start
    double half_width;
  };
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
    if (!axis.ticks[i].label.empty()) order.push_back(i);
  }
  // By the numbers the labels show: an axis may place them elsewhere (at
  // 1/S, labelled in S).
  const auto shown = [&axis](std::size_t i) {
    return Roundness(std::strtod(axis.ticks[i].label.c_str(), nullptr));
  };
  std::stable_sort(order.begin(), order.end(),
                   [&shown](std::size_t a, std::size_t b) { return shown(a) > shown(b); });
  std::vector<Placed> kept;
  for (const std::size_t i : order) {
    AxisTick& tick = axis.ticks[i];
    const Placed label{(AxisPosition(axis.scale, tick.value) - low) / span * kAxisLabelCharacters,
                       0.5 * static_cast<double>(tick.label.size())};
    const bool crowded = std::any_of(kept.begin(), kept.end(), [&label](const Placed& other) {
      return std::fabs(label.at - other.at) <
             label.half_width + other.half_width + kLabelGapCharacters;
    });
    if (crowded) {
      tick.label.clear();
    } else {
      kept.push_back(label);
    }
  }
}

std::string TickLabel(double value) {
  assert(std::isfinite(value));
  std::array<char, 32> text{};
  const double magnitude = std::fabs(value);
  const char* format = (magnitude == 0 || (magnitude >= 1e-3 && magnitude < 1e5)) ? "%.5g" : "%.3g";
  std::snprintf(text.data(), text.size(), format, value);
  return text.data();
}

Result<ChartAxis> LogTimeAxis(double low, double high) {
  if (const Status range = CheckAxisRange(low, high, Sign::kPositive); !range) {
    return range.refusal();
  }
  ChartAxis axis;
  axis.scale = AxisScale::kLog;
  axis.low = SnapToSteps(low / kTimeMargin, Snap::kDown);
  axis.high = SnapToSteps(high * kTimeMargin, Snap::kUp);
  // Within the axis's domain both are below 310 in magnitude.
  const int first = static_cast<int>(std::floor(std::log10(axis.low)));
  const int last = static_cast<int>(std::ceil(std::log10(axis.high)));
  const int decades = last - first;
  const bool few_decades = decades <= 2;
  const bool long_axis = decades > kMostLabelledDecades;
  // On a long axis the labelled decades are the multiples of `every`.
  const int every = long_axis ? LabelledDecadeStep(decades) : 1;
  for (int decade = first; decade < last; ++decade) {
    const bool labelled_decade = decade % every == 0;
    if (decades > kMostGridDecades && !labelled_decade) continue;
    const double power = std::pow(10.0, decade);
    for (int step = 1; step <= (long_axis ? 1 : 9); ++step) {
      const double value = step * power;
      if (value < axis.low * (1 - 1e-12) || value > axis.high * (1 + 1e-12)) continue;
      const bool labelled =
          long_axis ? labelled_decade : step == 1 || (few_decades && (step == 2 || step == 5));
      axis.ticks.push_back({value, labelled ? TickLabel(value) : ""});
    }
  }
  if (axis.ticks.empty() || axis.ticks.back().value < axis.high * (1 - 1e-12)) {
    axis.ticks.push_back({axis.high, long_axis ? "" : TickLabel(axis.high)});
  }
  // A short axis is labelled at both ends; a long one only at its decades,
  // where an end's label would run into its neighbour's.
  if (!long_axis) {
    axis.ticks.front().label = TickLabel(axis.ticks.front().value);
    axis.ticks.back().label = TickLabel(axis.ticks.back().value);
  }
  return axis;
}

ChartAxis FractionAxis(AxisScale scale, std::span<const PercentLine> lines, double low,
                       double high) {
  assert(IsFractionScale(scale) && !lines.empty());
  assert(low > 0 && high < 1 && low <= high);
  ChartAxis axis;
  axis.scale = scale;
  low = FractionAtCoordinate(scale, FractionCoordinate(scale, low) - kFractionMargin);
  high = FractionAtCoordinate(scale, FractionCoordinate(scale, high) + kFractionMargin);
  // The ends: the last line at or below `low`, the first at or above `high`.
  std::size_t first = 0;
  while (first + 1 < lines.size() && lines[first + 1].percent / 100 <= low) ++first;
  std::size_t last = lines.size() - 1;
  while (last > 0 && lines[last - 1].percent / 100 >= high) --last;
  if (last <= first) last = std::min(first + 1, lines.size() - 1);
  axis.low = lines[first].percent / 100;
  axis.high = lines[last].percent / 100;
  const bool short_axis = last - first <= 12;
  for (std::size_t i = first; i <= last; ++i) {
    const PercentLine& line = lines[i];
    const bool labelled = line.labelled == Labelled::kAlways ||
                          (short_axis && line.labelled == Labelled::kOnShortAxis) ||
                          ((i == first || i == last) && line.labelled != Labelled::kNever);
    axis.ticks.push_back({line.percent / 100, labelled ? TickLabel(line.percent) : ""});
  }
  return axis;
}

Result<ChartAxis> LinearAxis(double low, double high) {
  if (const Status range = CheckAxisRange(low, high, Sign::kAny); !range) return range.refusal();
  ChartAxis axis;
  axis.scale = AxisScale::kLinear;
  const double span = high > low ? high - low : (low != 0 ? std::fabs(low) : 1.0);
  // About five to ten steps.
  const double rough = span / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  axis.low = std::floor(low / step) * step;
  axis.high = std::max(axis.low + step, std::ceil(high / step) * step);
  const int steps = static_cast<int>(std::lround((axis.high - axis.low) / step));
  for (int i = 0; i <= steps; ++i) {
    const double value = axis.low + i * step;
    // A value that should be 0 but is a rounding error away from it.
    axis.ticks.push_back({value, TickLabel(std::fabs(value) < step * 1e-9 ? 0.0 : value)});
  }
  return axis;
}

}  // namespace fiab::io
