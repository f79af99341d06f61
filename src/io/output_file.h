#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace fiab::io {

// Whether an output may take the place of an existing file.
enum class Overwrite { kNever, kReplace };

// Writes `bytes` as the file `name`, whole or not at all: into a new
// temporary file in the same folder, synced, then linked to the name (which
// fails when the name exists) or, with kReplace, renamed over it. On any
// failure nothing of that name is created or changed.
Status WriteOutputFile(const std::string& name, std::string_view bytes,
                                         Overwrite overwrite);

}  // namespace fiab::io
