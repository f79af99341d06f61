#pragma once

#include <iosfwd>
#include <string>

#include "analysis/analysis_request.h"
#include "analysis/sample.h"

namespace fiab::companion {

// How the input was read, so the output can name it.
enum class InputFormat { kCsv, kLot };

// Where the time of the units a lot counts as suspended at the end of the
// test comes from; every output says which.
enum class TestEndSource {
  kNotApplicable,    // CSV: every suspension carries its own time
  kLastFailure,      // failure-time lot without --test-end: its last failure time
  kOption,           // failure-time lot with --test-end T
  kLastIntervalEnd,  // grouped lot: the end of its last interval
};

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
