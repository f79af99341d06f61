#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/stress_model.h"
#include "base/result.h"

namespace fiab::io {

// The units of a test at several stresses, from a CSV text that
// ReadCsvSample reads (either form, with any entries) whose header also
// names a `stress` column: one group a distinct stress, rising, each with
// the units, intervals and entries of its rows. `file_name` only names the
// file in messages.
Result<std::vector<analysis::StressGroup>> ReadStressCsv(std::string_view text,
                                                         const std::string& file_name);

}  // namespace fiab::io
