#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "io/lot_of_sample.h"
#include "io/output_file.h"
#include "platform/folder.h"

namespace fiab::companion {

struct ConvertOptions {
  std::string in;
  std::string out;                       // "-" writes CSV to standard output
  std::optional<Estimation> estimation;  // the new lot's flag; default non-parametric
  std::optional<double> test_end;        // where a lot's survivors are suspended
  io::Overwrite overwrite = io::Overwrite::kNever;
};

// CSV to lot file or lot file to CSV, by the names. Writes OUT whole, says
// on `out` what was written and returns 0; or writes one line to `err`,
// leaves OUT as it was and returns 2.
// Lot files are read from `folder`.
int RunConvertCommand(const Folder& folder, const ConvertOptions& options, std::ostream& out,
                      std::ostream& err);

}  // namespace fiab::companion
