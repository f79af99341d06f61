#include "analysis/weibull3_location.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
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

// With a preview: the criterion is scanned at every kCoarseEvery-th point,
// and between two where the preview does not settle the stretch; its
// slopes agree with the preview's where they are within this fraction.
constexpr std::size_t kCoarseEvery = 8;
constexpr double kPreviewAgreement = 0.1;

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

// A scanned point: its place on the grid, the criterion's value and its
// slope in s = ln distance, both NaN where either is not finite.
struct ScanPoint {
  std::size_t index;
  double value, slope;
};

using Criterion = std::function<LocationTerms(double distance)>;

// The grid: points at s = low + step * index.
struct ScanGrid {
  double low, step;
  std::size_t points;
  double At(std::size_t index) const { return low + step * static_cast<double>(index); }
};

ScanPoint ScanAt(const Criterion& criterion, const ScanGrid& grid, std::size_t index) {
  const double distance = std::exp(grid.At(index));
  const LocationTerms at = criterion(distance);
  const bool finite = std::isfinite(at.value) && std::isfinite(at.d_gamma);
  return {index, finite ? at.value : kNaN, finite ? -distance * at.d_gamma : kNaN};
}

// Whether the preview's points over one stretch, and the criterion's at
// its two ends, leave no room for a maximum inside it. (The criterion's
// own cubic over so wide a stretch is no guide: its slope there grows
// many times over, as no cubic's does.)
bool PreviewSettles(std::span<const ScanPoint> seen, const ScanPoint& from, const ScanPoint& to,
                    const ScanGrid& grid, double slope_ratio) {
  const double sign = seen.front().slope > 0 ? 1 : -1;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (!(sign * seen[i].slope > 0)) return false;
    if (i > 0 && PeakBetween(seen[i - 1].value, seen[i].value, seen[i - 1].slope, seen[i].slope,
                             grid.step)) {
      return false;
    }
  }
  const auto agrees = [&](const ScanPoint& point, const ScanPoint& previewed) {
    const double expected = slope_ratio * previewed.slope;
    return std::fabs(point.slope - expected) <= kPreviewAgreement * std::fabs(expected);
  };
  return agrees(from, seen.front()) && agrees(to, seen.back());
}

// The criterion at every grid point in increasing order, or, with a
// preview, at the points it does not settle.
std::vector<ScanPoint> Scan(const Criterion& scan, const ScanGrid& grid,
                            const std::optional<LocationPreview>& preview) {
  std::vector<ScanPoint> scanned;
  if (!preview) {
    for (std::size_t i = 0; i < grid.points; ++i) scanned.push_back(ScanAt(scan, grid, i));
    return scanned;
  }
  std::vector<ScanPoint> seen;
  for (std::size_t i = 0; i < grid.points; ++i) seen.push_back(ScanAt(preview->scan, grid, i));
  scanned.push_back(ScanAt(scan, grid, 0));
  for (std::size_t from = 0; from + 1 < grid.points; from += kCoarseEvery) {
    const std::size_t to = std::min(from + kCoarseEvery, grid.points - 1);
    const ScanPoint end = ScanAt(scan, grid, to);
    const std::span<const ScanPoint> stretch =
        std::span<const ScanPoint>(seen).subspan(from, to - from + 1);
    if (!PreviewSettles(stretch, scanned.back(), end, grid, preview->slope_ratio)) {
      for (std::size_t i = from + 1; i < to; ++i) scanned.push_back(ScanAt(scan, grid, i));
    }
    scanned.push_back(end);
  }
  return scanned;
}

}  // namespace

LocationMaximum MaximizeOverLocation(const Criterion& scan, const Criterion& terms, double scale,
                                     const std::optional<LocationPreview>& preview) {
  // In logarithms: the scale of times near the largest double has no
  // multiple beyond it.
  const double low = std::log(kSmallestDistance) + std::log(scale);
  const double high = std::log(kLargestDistance) + std::log(scale);
  const double step = std::log(10.0) / kScanPointsPerDecade;
  const ScanGrid grid{low, step, static_cast<std::size_t>(std::lround((high - low) / step)) + 1};
  const std::vector<ScanPoint> scanned = Scan(scan, grid, preview);
  const std::size_t count = scanned.size();
  // The local maxima: each point above both its neighbours, and each
  // maximum of the cubics between neighbours that stands above both ends by
  // more than the values' rounding (where the criterion nears a limit, its
  // slopes are small enough for rounding to turn their signs). The highest
  // is refined from its highest scanned point, where the maximiser's steps
  // are long enough to stand out of the values' rounding until they
  // converge; also the highest point of all.
  std::size_t best = count;
  std::optional<double> peak_s;
  double peak_value = -std::numeric_limits<double>::infinity();
  const auto consider = [&](double s, double value) {
    if (!peak_s || value > peak_value) {
      peak_s = s;
      peak_value = value;
    }
  };
  for (std::size_t i = 0; i < count; ++i) {
    const ScanPoint& point = scanned[i];
    if (std::isnan(point.value)) continue;
    if (best == count || point.value > scanned[best].value) best = i;
    const double s = grid.At(point.index);
    if (i > 0 && i + 1 < count && point.value >= scanned[i - 1].value &&
        point.value >= scanned[i + 1].value) {
      consider(s, point.value);
    }
    // Between neighbours on the grid only: a stretch left out is one the
    // preview settled.
    if (i + 1 == count || scanned[i + 1].index != point.index + 1 ||
        std::isnan(scanned[i + 1].value)) {
      continue;
    }
    const ScanPoint& next = scanned[i + 1];
    const std::optional<InnerPeak> peak =
        PeakBetween(point.value, next.value, point.slope, next.slope, step);
    const double ends = std::max(point.value, next.value);
    if (peak && peak->value - ends > kRounding * (1 + std::fabs(ends))) {
      consider(next.value > point.value ? s + step : s, peak->value);
    }
  }
  const auto end_at = [&](double s) {
    return s < (low + high) / 2 ? LocationEnd::kAtFirstTime : LocationEnd::kFarBelow;
  };
  if (best == count) return {LocationEnd::kNowhere, std::exp(low), {SearchStop::kStalled, 0}};
  // A criterion flat to its rounding over the whole scan (the correlation
  // of points at two distinct times, which no location changes) has no
  // maximum: its slopes' signs are noise.
  double lowest = scanned[best].value;
  for (const ScanPoint& point : scanned) {
    if (point.value < lowest) lowest = point.value;
  }
  const double top_value = scanned[best].value;
  const bool flat = top_value - lowest <= kRounding * (1 + std::fabs(top_value));
  if (!peak_s || flat) {
    const double s = grid.At(scanned[best].index);
    return {end_at(s), std::exp(s), {SearchStop::kBoundary, static_cast<int>(count)}};
  }
  const Maximum<1> top = Maximize<1>(
      [&](const Point<1>& s) {
        const double distance = std::exp(s[0]);
        return InLogDistance(terms(distance), distance);
      },
      {*peak_s}, [&](const Point<1>& s) { return s[0] >= low && s[0] <= high; },
      {.absolute_tolerance = 1e-10, .relative_tolerance = 1e-12});
  MaximumSearch search = top.search;
  search.steps += static_cast<int>(count);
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
