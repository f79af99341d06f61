#pragma once

#include <ostream>

#include "analysis/analysis_request.h"
#include "companion/analyze_command.h"
#include "companion/analyze_fits.h"

namespace fiab::companion {

// The analyze command's table for a person, in the program's language: the
// input and its counts, the conventions, each fit with every figure
// labelled by its method, and the program's own fit beside them.
void WriteAnalyzeTable(const AnalysisReport& report, const analysis::AnalysisRequest& request,
                       const AnalyzeInputInfo& info, std::ostream& out);

// One fit's section of that table.
void WriteFitTable(const FitReport& fit, const AnalysisReport& report, std::ostream& out);

}  // namespace fiab::companion
