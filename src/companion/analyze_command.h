#pragma once

#include <iosfwd>
#include <string>

#include "analysis/analysis_request.h"
#include "analysis/sample.h"
#include "io/input_file.h"
#include "io/lot_sample.h"

namespace fiab::companion {

// How the input was read and where a lot's survivors were suspended, as
// the readers of src/io say it.
using io::InputFormat;
using io::TestEndSource;

// What the analysis reports about its input besides the sample itself.
struct AnalyzeInputInfo {
  std::string name;  // the input as the user named it ("-" is standard input)
  InputFormat format = InputFormat::kCsv;
  TestEndSource test_end_source = TestEndSource::kNotApplicable;
  double test_end = 0.0;  // the time of those suspensions, when a source applies
};

enum class OutputForm {
  kTable,  // an aligned table for a person
  kJson,   // one JSON object
};

// The start of the refusal when a numerical method gives up on the data.
inline constexpr const char* kNumericalFailure = "Calculul numeric nu a putut fi dus la capat";

// The analyze command on a sample that has been read: writes the fits to
// `out` and returns 0, or writes one line to `err` saying why the data cannot
// be analysed as asked and returns 3 (then nothing is written to `out`).
int RunAnalyzeCommand(analysis::Sample sample, const analysis::AnalysisRequest& request,
                      const AnalyzeInputInfo& info, OutputForm form, std::ostream& out,
                      std::ostream& err);

}  // namespace fiab::companion
