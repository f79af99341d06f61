#include "analysis/weibull3_location.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace fiab::analysis {
namespace {

// The scanned distances, as multiples of the data's spread, on a log scale.
constexpr double kSmallestDistance = 1e-6;
constexpr double kLargestDistance = 1e4;
constexpr int kScanPointsPerDecade = 4;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The relative size of the scanned values' rounding: a criterion whose
// values differ by no more is flat, a peak of the cubics must stand out
// by more.
constexpr double kRounding = 1e-12;

// The criterion over s = ln distance: gamma = first - e^s, d gamma / ds =
// -e^s, so d/ds = -e^s d/dgamma and d2/ds2 = e^2s d2/dgamma2 - e^s d/dgamma.
LocalTerms<1> InLogDistance(const LocationTerms& terms, double distance) {
  return {terms.value,
          {-distance * terms.d_gamma},
          {{{distance * distance * terms.d_gamma_gamma - distance * terms.d_gamma}}}};
}

// A local maximum between two scanned points: where the cubic through
// their values v0, v1 with their slopes g0, g1 (in s, the points h apart)
// turns from rising to falling, as t in [0, 1] of the way, with the
// cubic's value there. Its slope in t is g0 + b t + a t^2 (times h), which
// finds a maximum that the slopes' signs alone miss: rising at both ends
// with a fall between, as the values tell.
struct InnerPeak {
  double t, value;
};
std::optional<InnerPeak> PeakBetween(double v0, double v1, double g0, double g1, double h) {
  const double mean = (v1 - v0) / h;
  const double a = 3 * g0 + 3 * g1 - 6 * mean, b = 6 * mean - 4 * g0 - 2 * g1, c = g0;
  double t;
  if (a == 0) {
    if (!(b < 0)) return std::nullopt;
    t = -c / b;
  } else {
    const double discriminant = b * b - 4 * a * c;
    if (!(discriminant >= 0)) return std::nullopt;
    // The roots without cancellation; of the two, the one where the slope
    // falls through 0: the smaller when a > 0, the larger when a < 0.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    const double r1 = q / a, r2 = q != 0 ? c / q : r1;
    t = a > 0 ? std::min(r1, r2) : std::max(r1, r2);
  }
  if (!(t >= 0 && t <= 1)) return std::nullopt;
  const double t2 = t * t, t3 = t2 * t;
  const double value = (2 * t3 - 3 * t2 + 1) * v0 + (t3 - 2 * t2 + t) * h * g0 +
                       (3 * t2 - 2 * t3) * v1 + (t3 - t2) * h * g1;
  return InnerPeak{t, value};
}

}  // namespace

LocationMaximum MaximizeOverLocation(const std::function<LocationTerms(double distance)>& scan,
                                     const std::function<LocationTerms(double distance)>& terms,
                                     double scale) {
  // In logarithms: the scale of times near the largest double has no
  // multiple beyond it.
  const double low = std::log(kSmallestDistance) + std::log(scale);
  const double high = std::log(kLargestDistance) + std::log(scale);
  const double step = std::log(10.0) / kScanPointsPerDecade;
  const auto points = static_cast<std::size_t>(std::lround((high - low) / step)) + 1;
  // The value and its slope in s = ln distance at each point.
  std::vector<double> values(points), slopes(points);
  for (std::size_t i = 0; i < points; ++i) {
    const double distance = std::exp(low + step * static_cast<double>(i));
    const LocationTerms at = scan(distance);
    const bool finite = std::isfinite(at.value) && std::isfinite(at.d_gamma);
    values[i] = finite ? at.value : kNaN;
    slopes[i] = finite ? -distance * at.d_gamma : kNaN;
  }
  // The local maxima: each point above both its neighbours, and each
  // maximum of the cubics between neighbours that stands above both ends by
  // more than the values' rounding (where the criterion nears a limit, its
  // slopes are small enough for rounding to turn their signs). The highest
  // is refined from its highest scanned point, where the maximiser's steps
  // are long enough to stand out of the values' rounding until they
  // converge; also the highest point of all.
  std::size_t best = points;
  std::optional<double> peak_s;
  double peak_value = -std::numeric_limits<double>::infinity();
  const auto consider = [&](double s, double value) {
    if (!peak_s || value > peak_value) {
      peak_s = s;
      peak_value = value;
    }
  };
  for (std::size_t i = 0; i < points; ++i) {
    if (std::isnan(values[i])) continue;
    if (best == points || values[i] > values[best]) best = i;
    const double s = low + step * static_cast<double>(i);
    if (i > 0 && i + 1 < points && values[i] >= values[i - 1] && values[i] >= values[i + 1]) {
      consider(s, values[i]);
    }
    if (i + 1 == points || std::isnan(values[i + 1])) continue;
    const std::optional<InnerPeak> peak =
        PeakBetween(values[i], values[i + 1], slopes[i], slopes[i + 1], step);
    const double ends = std::max(values[i], values[i + 1]);
    if (peak && peak->value - ends > kRounding * (1 + std::fabs(ends))) {
      consider(values[i + 1] > values[i] ? s + step : s, peak->value);
    }
  }
  const auto end_at = [&](double s) {
    return s < (low + high) / 2 ? LocationEnd::kAtFirstTime : LocationEnd::kFarBelow;
  };
  if (best == points) return {LocationEnd::kNowhere, std::exp(low), {SearchStop::kStalled, 0}};
  // A criterion flat to its rounding over the whole scan (the correlation
  // of points at two distinct times, which no location changes) has no
  // maximum: its slopes' signs are noise.
  double lowest = values[best];
  for (const double value : values) {
    if (value < lowest) lowest = value;
  }
  const bool flat = values[best] - lowest <= kRounding * (1 + std::fabs(values[best]));
  if (!peak_s || flat) {
    const double s = low + step * static_cast<double>(best);
    return {end_at(s), std::exp(s), {SearchStop::kBoundary, static_cast<int>(points)}};
  }
  const Maximum<1> top = Maximize<1>(
      [&](const Point<1>& s) {
        const double distance = std::exp(s[0]);
        return InLogDistance(terms(distance), distance);
      },
      {*peak_s}, [&](const Point<1>& s) { return s[0] >= low && s[0] <= high; },
      {.absolute_tolerance = 1e-10, .relative_tolerance = 1e-12});
  MaximumSearch search = top.search;
  search.steps += static_cast<int>(points);
  const LocationEnd end =
      search.stop == SearchStop::kBoundary ? end_at(top.point[0]) : LocationEnd::kInterior;
  return {end, std::exp(top.point[0]), search};
}

Refusal RefusalAtEnd(const char* why,
                     std::initializer_list<std::pair<const char*, double>> reached) {
  std::string line = std::string(why) + "; la margine:";
  const char* separator = " ";
  for (const auto& [name, value] : reached) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.6g", value);
    line += std::string(separator) + name + " = " + shown;
    separator = ", ";
  }
  return Refusal{line + "."};
}

}  // namespace fiab::analysis
