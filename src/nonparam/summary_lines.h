#pragma once

#include <optional>
#include <string_view>

#include "nonparam/quantiles.h"

namespace fiab {

class TextConsole;

// Writes the quantile prompt and reads R. Text that is not a number sounds
// the 1000 Hz tone for 500 ms, is blanked out and typed again at the same
// place. Then wipes what was typed from column 60 on (a long answer runs on
// over the rows below), writes " este:" at column 60 of the row R was typed
// on, and leaves the rest of that typed line unread.
double AskRequestedR(TextConsole& console);

// The quantile after " este:" (the time right-aligned in `time_width`
// columns, or a short note when there is none), then ends the line.
void WriteQuantileAnswer(TextConsole& console, const QuantileAnswer& answer, int time_width);

// `label`, then the value in scientific form, width 17, or
// " nu se poate calcula" when it has none; then ends the line.
void WriteSummaryLine(TextConsole& console, std::string_view label,
                      const std::optional<double>& value);

// The reason a lot is refused, and that nothing is computed, on two lines.
void WriteRefusal(TextConsole& console, std::string_view reason);

}  // namespace fiab
