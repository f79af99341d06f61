#pragma once

#include <optional>
#include <string>

#include "companion/analyze_fits.h"
#include "companion/plotted_fit.h"

namespace fiab::companion {

// An analysis seen on the time axis of t - gamma.
struct LocationShift {
  AnalysisReport report;  // the points at t - gamma, the fit as the Weibull of t - gamma
  std::optional<ConfidenceBand> band;  // the fit's band, moved with it
  std::string axis_title;              // names gamma
};

// A three-parameter Weibull fit alone is a straight line on the Weibull
// paper only of t - gamma: the analysis moved there (every point is past
// gamma, which lies below the first plotted time). Nothing for any other
// analysis, which is drawn on t as it is.
std::optional<LocationShift> ShiftByLocation(const AnalysisReport& report,
                                             const std::optional<ConfidenceBand>& band);

}  // namespace fiab::companion
