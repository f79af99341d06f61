#pragma once

#include <iosfwd>

#include "analysis/sample.h"
#include "companion/analyze_command.h"

namespace fiab::companion {

// The survival command on a sample that has been read: Kaplan-Meier and
// Nelson-Aalen for exact failures and suspensions, Turnbull's estimate for
// data with intervals, as a table for a person or as JSON on `out`; returns
// 0. Returns 3 with one line on `err`, and nothing on `out`, when no unit
// failed.
int RunSurvivalCommand(const analysis::Sample& sample, double confidence,
                       const AnalyzeInputInfo& info, OutputForm form, std::ostream& out,
                       std::ostream& err);

}  // namespace fiab::companion
