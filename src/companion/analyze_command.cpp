#include "companion/analyze_command.h"

#include <exception>
#include <optional>
#include <ostream>
#include <utility>

#include "companion/analyze_fits.h"
#include "companion/analyze_json.h"
#include "companion/analyze_table.h"

namespace fiab::companion {

int RunAnalyzeCommand(analysis::Sample sample, const analysis::AnalysisRequest& request,
                      const AnalyzeInputInfo& info, OutputForm form, std::ostream& out,
                      std::ostream& err) {
  std::optional<Result<AnalysisReport>> report;
  try {
    report.emplace(Analyze(std::move(sample), request));
  } catch (const std::exception& failure) {
    // A numerical library that gives up (Boost reports by exceptions) is
    // data this program cannot analyse, never an abort.
    err << info.name << ": " << kNumericalFailure << " (" << failure.what() << ")\n";
    return 3;
  }
  if (!*report) {
    err << info.name << ": " << report->reason() << "\n";
    return 3;
  }
  if (form == OutputForm::kJson) {
    WriteAnalyzeJson(**report, request, info, out);
  } else {
    WriteAnalyzeTable(**report, request, info, out);
  }
  return 0;
}

}  // namespace fiab::companion
