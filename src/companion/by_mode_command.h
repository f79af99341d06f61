#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "analysis/by_mode_fit.h"
#include "companion/analyze_command.h"
#include "companion/analyze_fits.h"

namespace fiab::companion {

// One mode: its report, or why it has none.
struct ModeReport {
  std::string mode;
  Result<AnalysisReport> report;
};

// Every mode's Analyze of its analysis::SampleOfMode, in the order of the
// modes' names; a mode that never failed is refused by name.
std::vector<ModeReport> AnalyzeModes(const analysis::ModedSample& sample,
                                     const analysis::AnalysisRequest& request);

// The analyze command by failure mode: the requested fit of the whole
// population, the same fit per mode with the other modes' failures as
// suspensions (analysis::SampleOfMode), and the system's R(t) and B-lives from the
// product of the modes' R(t). A mode that cannot be fitted is named with
// its reason and the others stand. Returns 0, or 3 with one line on `err`
// (nothing on `out`) when no mode, or not the whole population, can be
// fitted.
int RunByModeCommand(const analysis::ModedSample& sample, const analysis::AnalysisRequest& request,
                     const AnalyzeInputInfo& info, OutputForm form, std::ostream& out,
                     std::ostream& err);

}  // namespace fiab::companion
