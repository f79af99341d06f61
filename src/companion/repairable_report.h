#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "analysis/mean_cumulative_function.h"
#include "analysis/power_law_process.h"
#include "analysis/repairable_systems.h"
#include "analysis/trend_tests.h"
#include "base/result.h"

namespace fiab::companion {

// Everything the repairable command says of a fleet of systems.
struct RepairableReport {
  std::string input;  // as the user named it
  double confidence;
  int systems;
  int failures;
  std::vector<analysis::McfPoint> mcf;
  Result<analysis::PowerLawFit> power_law;  // or why the process has no estimate
  analysis::TrendTests trend;
};

// The mean cumulative function, the power-law process and the trend tests
// of the systems; refused when no system has a failure.
Result<RepairableReport> AnalyseRepairable(const std::vector<analysis::RepairableSystem>& systems,
                                           const std::string& input, double confidence);

void WriteRepairableTable(const RepairableReport& report, std::ostream& out);
void WriteRepairableJson(const RepairableReport& report, std::ostream& out);

}  // namespace fiab::companion
