#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/bounded_value.h"
#include "analysis/sample.h"
#include "analysis/weibull_mle.h"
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

// One mode's Weibull fit to its SampleOfMode (independent competing
// modes), or the reason it has none.
struct ModeFit {
  std::string mode;
  Result<WeibullMle> fit;
};

// A fit per mode, in the order of the modes' names.
std::vector<ModeFit> FitByMode(const ModedSample& sample);

// The system's R(t) = the product of the fitted modes' R(t), t > 0, with
// Fisher bounds by the delta method on ln(-ln R) (the modes' estimates are
// independent: the likelihood is a product of the modes' own). Modes
// without a fit are left out. Refused when no mode has one.
Result<BoundedValue> SystemReliability(const std::vector<ModeFit>& modes, double t,
                                       double confidence);
// The system's time by which `failed_fraction` has failed, bounds by the
// delta method on its log.
Result<BoundedValue> SystemBLife(const std::vector<ModeFit>& modes, double failed_fraction,
                                 double confidence);

}  // namespace fiab::analysis
