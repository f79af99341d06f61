#pragma once

#include <string>
#include <string_view>

#include "analysis/by_mode_fit.h"
#include "base/result.h"

namespace fiab::io {

// The units of a test whose failures name their failure mode, from a CSV
// text that ReadCsvSample reads (either form, with any entries) whose
// header also names a `mode` column. A failure's mode is any text that is
// not empty; a suspension's may be empty. The modes are named in the order
// they first come, on any row: a mode that only suspensions name has no
// failure. `file_name` only names the file in messages.
Result<analysis::ModedSample> ReadModeCsv(std::string_view text, const std::string& file_name);

}  // namespace fiab::io
