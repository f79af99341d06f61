#include "companion/analyze_command.h"

#include <ostream>

namespace fiab::companion {

int RunAnalyzeCommand(const analysis::Sample&, const analysis::AnalysisRequest&,
                      const AnalyzeInputInfo& info, OutputForm, std::ostream&,
                      std::ostream& err) {
  // The fits are being built; until then every analysis is refused.
  err << info.name << ": analiza nu este inca disponibila\n";
  return 3;
}

}  // namespace fiab::companion
