#pragma once

#include <iosfwd>
#include <string>

#include "io/output_file.h"

namespace fiab::companion {

// Writes `line` (what the run made) on `out` and flushes it, and gives
// `output` its name only once the line is out: a run whose result line
// cannot be written (standard output closed, a full disc) exits 2 with
// nothing created or changed. Returns the exit code, with the reason of a
// refusal on `err`.
int CommitAfterResultLine(io::PendingOutput& output, const std::string& line, std::ostream& out,
                          std::ostream& err);

}  // namespace fiab::companion
