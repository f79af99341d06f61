#include "companion/analyze_command.h"

#include <ostream>

#include "companion/analyze_fits.h"
#include "companion/analyze_json.h"
#include "companion/analyze_table.h"

namespace fiab::companion {

int RunAnalyzeCommand(const analysis::Sample& sample, const analysis::AnalysisRequest& request,
                      const AnalyzeInputInfo& info, OutputForm form, std::ostream& out,
                      std::ostream& err) {
  const analysis::Estimate<AnalysisReport> report = Analyze(sample, request);
  if (!report) {
    err << info.name << ": " << report.reason() << "\n";
    return 3;
  }
  if (form == OutputForm::kJson) {
    WriteAnalyzeJson(*report, request, info, out);
  } else {
    WriteAnalyzeTable(*report, request, info, out);
  }
  return 0;
}

}  // namespace fiab::companion
