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
constexpr int kScanPointsPerDecade = 8;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The criterion over s = ln distance: gamma = first - e^s, d gamma / ds =
// -e^s, so d/ds = -e^s d/dgamma and d2/ds2 = e^2s d2/dgamma2 - e^s d/dgamma.
LocalTerms<1> InLogDistance(const LocationTerms& terms, double distance) {
  return {terms.value,
          {-distance * terms.d_gamma},
          {{{distance * distance * terms.d_gamma_gamma - distance * terms.d_gamma}}}};
}

}  // namespace

LocationMaximum MaximizeOverLocation(const std::function<double(double distance)>& value,
                                     const std::function<LocationTerms(double distance)>& terms,
                                     double scale) {
  // In logarithms: the scale of times near the largest double has no
  // multiple beyond it.
  const double low = std::log(kSmallestDistance) + std::log(scale);
  const double high = std::log(kLargestDistance) + std::log(scale);
  const double step = std::log(10.0) / kScanPointsPerDecade;
  const auto points = static_cast<std::size_t>(std::lround((high - low) / step)) + 1;
  std::vector<double> values(points);
  for (std::size_t i = 0; i < points; ++i) {
    const double at = value(std::exp(low + step * static_cast<double>(i)));
    values[i] = std::isfinite(at) ? at : kNaN;
  }
  // The highest scanned point above both its neighbours, and the highest of all.
  std::size_t best_peak = points, best = points;
  for (std::size_t i = 0; i < points; ++i) {
    if (std::isnan(values[i])) continue;
    if (best == points || values[i] > values[best]) best = i;
    const bool peak =
        i > 0 && i + 1 < points && values[i] >= values[i - 1] && values[i] >= values[i + 1];
    if (peak && (best_peak == points || values[i] > values[best_peak])) best_peak = i;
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
