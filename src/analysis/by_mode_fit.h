#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/bounded_value.h"
#include "analysis/weibull_mle.h"
#include "base/result.h"

namespace fiab::analysis {

// Units of a test whose failures each name their failure mode.
struct ModedUnits {
  double time;  // finite, > 0
  std::uint32_t count;
  std::optional<std::size_t> mode;  // an index into the modes' names; none: a suspension
};

struct ModedSample {
  std::vector<std::string> modes;  // the names, in the order they came
  std::vector<ModedUnits> units;
};

// One mode's Weibull fit, with the other modes' failures taken as
// suspensions at their times (independent competing modes), or the reason
// it has none.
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
