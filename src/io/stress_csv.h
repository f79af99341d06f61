#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/stress_model.h"
#include "base/result.h"

namespace fiab::io {

// The units of a test at several stresses, from a CSV text of the form
// `time,state[,count],stress` (header names case-insensitive): one group a
// distinct stress, rising. The separator is that of the header (`;` before
// a tab before `,`), the same on every line; with `;` or a tab a decimal
// comma is read as a point. Empty lines and lines beginning with `#` are
// skipped; a field may be in double quotes, without a separator or a line
// end inside. `file_name` only names the file in messages.
Result<std::vector<analysis::StressGroup>> ReadStressCsv(std::string_view text,
                                                         const std::string& file_name);

}  // namespace fiab::io
