#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/repairable_systems.h"
#include "base/result.h"

namespace fiab::io {

// The systems of a CSV with the header `system,time,event` (any case, the
// separator `,`, `;` or a tab, a decimal comma with the last two): a row for
// each failure (event F) and at most one end of observation (event E) a
// system, its rows in time order; equal times are failures at once. A
// system without an E row ends at its last failure. The systems keep the
// order of their first rows. Refused, naming the line and column: a
// failure after its system's E row, a second E row, an event other than F
// or E, a time that is not finite and above 0 or that comes before the
// system's previous one.
Result<std::vector<analysis::RepairableSystem>> ReadRepairableCsv(std::string_view text,
                                                                  const std::string& file_name);

}  // namespace fiab::io
