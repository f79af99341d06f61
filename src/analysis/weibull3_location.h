#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

#include "analysis/maximize.h"
#include "base/result.h"

namespace fiab::analysis {

// A criterion of the three-parameter Weibull at one location gamma (the
// profile log-likelihood, or the plot correlation) with its first two
// derivatives in gamma; a value that is not finite where the two other
// parameters have no estimate at that location.
struct LocationTerms {
  double value;
  double d_gamma;
  double d_gamma_gamma;
};

// Where the criterion is largest below the first time.
enum class LocationEnd {
  kInterior,     // a maximum below the first time
  kAtFirstTime,  // it rises as gamma approaches the first time
  kFarBelow,     // it rises as gamma falls without bound
  kNowhere,      // no location gives a finite value
};

struct LocationMaximum {
  LocationEnd end;
  double distance;  // first time - gamma, where the search ended
  MaximumSearch search;
};

// A cheaper look at a criterion: the same on a thinned copy of a large
// sample, at the same locations.
struct LocationPreview {
  std::function<LocationTerms(double distance)> scan;
  double slope_ratio;  // the criterion's slopes over the preview's, expected
};

// Items to a block of a preview's passes: a thinned copy's passes shared
// out over the threads, as a whole sample's are.
inline constexpr std::size_t kPreviewBlockItems = std::size_t{1} << 10;

// The largest local maximum of a criterion over the locations gamma =
// first - distance below the first time, distance > 0: `scan(distance)`
// with its value and slope (its curvature is not used), and
// `terms(distance)` with both derivatives. The distances from 1e-6 to 1e4
// times `scale` (the data's spread) are scanned in increasing order at
// four a decade on a log scale, so that a local maximum is found even
// where the criterion also rises towards an end (as the likelihood does
// towards the first failure when beta < 1 there): at a point above both
// its neighbours, or where the cubic through two neighbours' values and
// slopes turns from rising to falling, standing above both. The highest
// of these is then refined by the maximiser over ln distance on `terms`,
// from its highest scanned point. A criterion flat to its rounding has none. None, or a refinement
// that runs off the scanned range, is an end the criterion rises towards.
//
// With a `preview`, scanned at every point first, the criterion itself is
// scanned at every eighth point, and at the points between two of these
// unless the preview settles that stretch: rising or falling throughout,
// with no peak of its cubics, and the criterion's slopes at both ends
// within a tenth of the preview's times `slope_ratio`. Where the thinned
// copy lacks what shapes the criterion (the earliest times, near the
// first time) the two disagree and every point is scanned.
LocationMaximum MaximizeOverLocation(const std::function<LocationTerms(double distance)>& scan,
                                     const std::function<LocationTerms(double distance)>& terms,
                                     double scale,
                                     const std::optional<LocationPreview>& preview = std::nullopt);

// The refusal of a fit without an interior maximum: `why`, then the
// parameters the search reached at the end ("; la margine: gamma = 24.9999."),
// each to six digits.
Refusal RefusalAtEnd(const char* why,
                     std::initializer_list<std::pair<const char*, double>> reached);

}  // namespace fiab::analysis
