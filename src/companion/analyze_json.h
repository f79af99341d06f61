#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "analysis/analysis_request.h"
#include "companion/analyze_command.h"
#include "companion/analyze_fits.h"

namespace fiab::companion {

// The analyze command's JSON: one fit object with every key of the contract
// (a value that does not apply is null, never NaN or infinity), or for
// several fits {"input": ..., "fits": [...]} in the report's order. Keys
// keep the contract's order. Written compactly on one line; the plot points,
// one per unit of a large sample, are streamed rather than held as a tree.
// The "input" object: the file, its format and where a lot's survivors were
// suspended (also the survival command's).
nlohmann::ordered_json InputJson(const AnalyzeInputInfo& info);

// One fit's object, its "points" null, and that object written with the
// points streamed into their place: for outputs that hold fits inside more.
nlohmann::ordered_json AnalyzeFitJson(const FitReport& fit, const AnalysisReport& report,
                                      const analysis::AnalysisRequest& request,
                                      const AnalyzeInputInfo& info);
void WriteAnalyzeFitJson(const nlohmann::ordered_json& fit, const analysis::PlotPointList& points,
                         analysis::PointsOutput output, std::ostream& out);

void WriteAnalyzeJson(const AnalysisReport& report, const analysis::AnalysisRequest& request,
                      const AnalyzeInputInfo& info, std::ostream& out);

}  // namespace fiab::companion
