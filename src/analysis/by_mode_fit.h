#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/lifetime_distribution.h"
#include "analysis/normal_bounds.h"
#include "analysis/sample.h"
#include "base/result.h"

namespace fiab::analysis {

// Units of a test whose failures each name their failure mode.
struct ModedUnits {
  double time;  // finite, > 0
  std::uint32_t count;
  std::optional<std::size_t> mode;  // an index into the modes' names; none: a suspension
};

// Units that failed by `mode` in an interval, or at or before its end.
struct ModedIntervals {
  IntervalUnits units;
  std::size_t mode;
};

struct ModedSample {
  std::vector<std::string> modes;  // the names, in the order they came
  std::vector<ModedUnits> units;
  std::vector<ModedIntervals> intervals{};
  EntryList entries{};  // of the delayed units, whatever their mode
};

// The units as one mode sees them, or with no mode the whole population
// (a failure of any mode a failure). For a mode: its own failures are
// failures; another mode's exact failure is a suspension at its time;
// another mode's failure in (start, end] is a suspension at `start`, where
// the unit is known to have outlived this mode, and no later (when it
// failed within the interval is not known); a failure of another mode at
// or before `end` from time 0 tells nothing of this mode and is left out.
// Every entry applies to every mode: a delayed unit was at risk of each
// only from its entry on.
Sample SampleOfMode(const ModedSample& sample, std::optional<std::size_t> mode);

// One mode's fit to its SampleOfMode (independent competing modes): the
// distribution and the covariance of its parameters in the family's order
// (ParametersOf), row by row; empty when the fit gives none (ranks).
struct FittedMode {
  LifetimeDistribution fitted;
  std::vector<double> covariance;
};

// A system's figure and its bounds; no bounds when a mode has no
// covariance, no value (and no bounds) when the system never gets there.
struct SystemFigure {
  std::optional<double> value;
  std::optional<Bounds> bounds;
};

// The system's R(t) = the product of the modes' R(t), t > 0, with Fisher
// bounds by the delta method on ln(-ln R) (the modes' estimates are
// independent: the likelihood is a product of the modes' own). Refused
// when there is no mode.
Result<SystemFigure> SystemReliability(std::span<const FittedMode> modes, double t,
                                       double confidence);
// The system's time by which `failed_fraction` has failed, bounds by the
// delta method on its log; no value when no t > 0 has that fraction failed
// (a defective subpopulation's bounded hazard, a law on the whole line
// already past it at 0).
Result<SystemFigure> SystemBLife(std::span<const FittedMode> modes, double failed_fraction,
                                 double confidence);

}  // namespace fiab::analysis
