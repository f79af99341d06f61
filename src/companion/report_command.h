#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "data/estimation.h"
#include "platform/folder.h"

namespace fiab::companion {

struct ReportOptions {
  std::string lot;                       // the lot file
  std::string typed_r;                   // R as the user would type it at the quantile prompt
  std::optional<Estimation> estimation;  // the review's answer; default the lot's own
};

// The report the program prints for the lot (of `folder`) after its review, from its
// first line through its last result, made by the program's own report
// code; without the notices to wait and the closing key prompts. Returns 0,
// or 2 with one line on `err` when the lot cannot be read or the program
// would refuse R as typed and ask again.
int RunReportCommand(const Folder& folder, const ReportOptions& options, std::ostream& out,
                     std::ostream& err);

}  // namespace fiab::companion
