#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "companion/analyze_command.h"
#include "io/input_file.h"
#include "base/result.h"

namespace fiab::companion {

// The analysis options as typed (an option not given is empty).
struct AnalysisOptionTexts {
  std::string input;
  std::optional<std::string> distribution;
  std::optional<std::string> method;
  std::optional<std::string> ranks;
  std::optional<std::string> confidence;
  std::vector<std::string> at;
  std::vector<std::string> b;
  std::optional<std::string> test_end;
  std::optional<std::string> format;
};

// What the analysis options ask for.
struct AnalysisOptions {
  std::string input;
  io::InputFormat format = io::InputFormat::kByName;
  std::optional<double> test_end;
  analysis::AnalysisRequest request;
};

// The options read and checked, or the first that is wrong.
Result<AnalysisOptions> ReadAnalysisOptions(const AnalysisOptionTexts& texts);

// How an input that was read is named in the output.
AnalyzeInputInfo InfoOfInput(const AnalysisOptions& options, const io::Input& input);

}  // namespace fiab::companion
