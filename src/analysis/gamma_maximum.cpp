#include "analysis/gamma_maximum.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/screening_sample.h"

namespace fiab::analysis {
namespace {

// A step within 1e-10 of each coordinate ends the search.
constexpr SearchSettings kSettings{.absolute_tolerance = 1e-10, .relative_tolerance = 1e-10};
// The three-point searches hand over once a step is within 1e-5: the step
// from there lands about its square, 1e-10, from the top, so the five-point
// search that goes on takes one step there and a last one.
constexpr SearchSettings kHandOverSettings{.absolute_tolerance = 1e-5, .relative_tolerance = 1e-5};

// Blocks of a large sample's passes, and of its screening copy's, small
// enough that every thread of the machine has a share of the units.
constexpr std::size_t kLargeSampleBlockItems = std::size_t{1} << 12;
constexpr std::size_t kScreeningBlockItems = std::size_t{1} << 10;

bool Inside(const Point<2>& p) { return std::fabs(p[0]) < 40 && std::fabs(p[1]) < 700; }

// The method of moments of the failures (intervals at their midpoints).
Point<2> MomentStart(const Sample& sample) {
  double n = 0, sum = 0, squares = 0;
  const auto add = [&](double t, double c) {
    n += c;
    sum += c * t;
    squares += c * t * t;
  };
  for (const TimedUnits& units : sample.timed) {
    if (units.observation == Observation::kFailure) add(units.time, units.count);
  }
  for (const IntervalUnits& units : sample.intervals) {
    add(0.5 * (units.start + units.end), units.count);
  }
  const double mean = sum / n;
  const double variance = std::max(squares / n - mean * mean, 1e-6 * mean * mean);
  return {std::log(mean * mean / variance), std::log(variance / mean)};
}

// The maximum of `likelihood` searched from `start`, where the next search
// goes on; `otherwise` when that search ends elsewhere, so that a sample
// without a maximum is refused as an unscreened search would refuse it.
Point<2> GoOnFrom(const GammaLikelihood& likelihood, const Point<2>& start,
                  const Point<2>& otherwise) {
  const Maximum<2> found = Maximize<2>(likelihood, start, Inside, kHandOverSettings);
  return found.search.stop == SearchStop::kConverged ? found.point : otherwise;
}

}  // namespace

Maximum<2> MaximizeGammaLikelihood(const Sample& sample) {
  const std::optional<Sample> screening = ScreeningSample(sample);
  if (!screening) {
    return Maximize<2>(GammaLikelihood(sample, ShapeDifferences::kFivePoint), MomentStart(sample),
                       Inside, kSettings);
  }
  const Point<2> start = MomentStart(sample);
  const Point<2> screened =
      GoOnFrom(GammaLikelihood(*screening, ShapeDifferences::kThreePoint, kScreeningBlockItems),
               MomentStart(*screening), start);
  const Point<2> climbed =
      GoOnFrom(GammaLikelihood(sample, ShapeDifferences::kThreePoint, kLargeSampleBlockItems),
               screened, screened);
  return Maximize<2>(GammaLikelihood(sample, ShapeDifferences::kFivePoint, kLargeSampleBlockItems),
                     climbed, Inside, kSettings);
}

GammaLikelihood GammaBoundsLikelihood(const Sample& sample) {
  if (sample.timed.size() < kScreenedFrom) {
    return GammaLikelihood(sample, ShapeDifferences::kFivePoint);
  }
  return GammaLikelihood(sample, ShapeDifferences::kThreePoint, kLargeSampleBlockItems);
}

}  // namespace fiab::analysis
