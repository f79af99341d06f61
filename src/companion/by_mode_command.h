#pragma once

#include <iosfwd>

#include "analysis/analysis_request.h"
#include "analysis/by_mode_fit.h"
#include "companion/analyze_command.h"

namespace fiab::companion {

// The analyze command by failure mode: the Weibull fit of the whole
// population, one fit per mode with the other modes' failures as
// suspensions (analysis::SampleOfMode), and the system's R(t) and B-lives from the
// product of the modes' R(t). A mode that cannot be fitted is named with
// its reason and the others stand. Returns 0, or 3 with one line on `err`
// (nothing on `out`) when no mode, or not the whole population, can be
// fitted.
int RunByModeCommand(const analysis::ModedSample& sample, const analysis::AnalysisRequest& request,
                     const AnalyzeInputInfo& info, OutputForm form, std::ostream& out,
                     std::ostream& err);

}  // namespace fiab::companion
