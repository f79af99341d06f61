#pragma once

#include <variant>

#include "analysis/product_limit.h"
#include "analysis/sample.h"
#include "analysis/turnbull.h"
#include "base/result.h"

namespace fiab::analysis {

// The nonparametric estimate that is right for a sample's censoring:
// Kaplan-Meier and Nelson-Aalen for exact failures with suspensions,
// Turnbull's for data with any failure in an interval.
using NonparametricEstimate = std::variant<ProductLimitEstimate, TurnbullEstimate>;

// That estimate, bounds at the two-sided level `confidence` in (0, 1);
// refused when no unit failed (or Turnbull's steps run out).
Result<NonparametricEstimate> EstimateNonparametric(const Sample& sample, double confidence);

}  // namespace fiab::analysis
