#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "base/result.h"
#include "companion/analyze_command.h"
#include "companion/option_table.h"
#include "io/input_file.h"

namespace fiab::companion {

// What the analysis options ask for.
struct AnalysisOptions {
  std::string input;
  io::InputFormat format = io::InputFormat::kByName;
  std::optional<double> test_end;
  analysis::AnalysisRequest request;
};

// The rows of the options every command that fits a distribution takes
// (analyze, plot), storing into `options`.
std::vector<Option> AnalysisOptionRows(AnalysisOptions& options);

// The input the options name, read from `folder` as they ask.
Result<io::Input> ReadAnalysisInput(const Folder& folder, const AnalysisOptions& options);

// The request for that input: its plot points from the estimate that is
// right for its censoring (analysis::PlotRanks).
analysis::AnalysisRequest RequestForInput(const AnalysisOptions& options, const io::Input& input);

// How an input that was read is named in the output.
AnalyzeInputInfo InfoOfInput(const AnalysisOptions& options, const io::Input& input);

}  // namespace fiab::companion
