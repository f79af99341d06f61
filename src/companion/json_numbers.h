#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "analysis/normal_bounds.h"

namespace fiab::companion {

using Json = nlohmann::ordered_json;

// A number as JSON: null when it is missing or not finite, never NaN.
inline Json Number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }
inline Json Number(const std::optional<double>& value) {
  return value ? Number(*value) : Json(nullptr);
}

// Bounds as [lower, upper], or null.
inline Json Pair(const std::optional<analysis::Bounds>& bounds) {
  if (!bounds) return nullptr;
  return Json::array({Number(bounds->lower), Number(bounds->upper)});
}

}  // namespace fiab::companion
