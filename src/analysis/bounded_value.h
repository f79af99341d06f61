#pragma once

#include "analysis/normal_bounds.h"

namespace fiab::analysis {

// An estimate with its two-sided bounds.
struct BoundedValue {
  double value;
  Bounds bounds;
};

}  // namespace fiab::analysis
