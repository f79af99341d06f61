#include "analysis/weibull3_location.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace fiab::analysis {
namespace {

// The scanned distances, as multiples of the data's spread, on a log scale.
constexpr double kSmallestDistance = 1e-6;
constexpr double kLargestDistance = 1e4;
constexpr int kScanPointsPerDecade = 4;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The criterion over s = ln distance: gamma = first - e^s, d gamma / ds =
// -e^s, so d/ds = -e^s d/dgamma and d2/ds2 = e^2s d2/dgamma2 - e^s d/dgamma.
LocalTerms<1> InLogDistance(const LocationTerms& terms, double distance) {
  return {terms.value,
          {-distance * terms.d_gamma},
          {{{distance * distance * terms.d_gamma_gamma - distance * terms.d_gamma}}}};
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
  // A local maximum lies between two neighbours where the slope turns from
  // rising to falling, or at a point above both its neighbours; of these,
  // the highest is refined from its highest point. Also the highest point of all.
  std::size_t best_peak = points, best = points;
  const auto higher = [&](std::size_t i, std::size_t than) {
    return than == points || values[i] > values[than];
  };
  for (std::size_t i = 0; i < points; ++i) {
    if (std::isnan(values[i])) continue;
    if (higher(i, best)) best = i;
    const bool above_neighbours =
        i > 0 && i + 1 < points && values[i] >= values[i - 1] && values[i] >= values[i + 1];
    if (above_neighbours && higher(i, best_peak)) best_peak = i;
    if (i + 1 < points && slopes[i] > 0 && slopes[i + 1] <= 0) {
      const std::size_t top = values[i + 1] > values[i] ? i + 1 : i;
      if (higher(top, best_peak)) best_peak = top;
    }
  }
  const auto end_at = [&](double s) {
    return s < (low + high) / 2 ? LocationEnd::kAtFirstTime : LocationEnd::kFarBelow;
  };
  if (best == points) return {LocationEnd::kNowhere, std::exp(low), {SearchStop::kStalled, 0}};
  if (best_peak == points) {
    const double s = low + step * static_cast<double>(best);
    return {end_at(s), std::exp(s), {SearchStop::kBoundary, static_cast<int>(points)}};
  }
  const Maximum<1> top = Maximize<1>(
      [&](const Point<1>& s) {
        const double distance = std::exp(s[0]);
        return InLogDistance(terms(distance), distance);
      },
      {low + step * static_cast<double>(best_peak)},
      [&](const Point<1>& s) { return s[0] >= low && s[0] <= high; },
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
