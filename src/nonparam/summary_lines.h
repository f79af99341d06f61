#pragma once

#include <string>
#include <string_view>

#include "dialogue/report_lines.h"
#include "nonparam/quantiles.h"

namespace fiab {

// " este:" and the quantile (the time right-aligned in `time_width`
// columns, or a short note when there is none).
std::string QuantileAnswerText(const QuantileAnswer& answer, int time_width);

// The reason a lot is refused, and that nothing is computed, on two lines.
ReportLines RefusalLines(std::string_view reason);

}  // namespace fiab
