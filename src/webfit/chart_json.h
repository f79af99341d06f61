#pragma once

#include <nlohmann/json.hpp>

#include "io/chart_model.h"

namespace fiab::webfit {

// The chart model as JSON for the page's renderer: every field of io::Chart
// under its own name, points as [x, y] pairs, axis scales as "linear",
// "log", "weibull", "exponential", "normal" or "logistic", curve styles as
// "line", "marks" or "reference". Numbers keep every bit (shortest
// round-trip digits).
nlohmann::json ChartJson(const io::Chart& chart);

}  // namespace fiab::webfit
