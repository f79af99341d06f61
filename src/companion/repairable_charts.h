#pragma once

#include "base/result.h"
#include "companion/repairable_report.h"
#include "io/chart_model.h"

namespace fiab::companion {

// The mean cumulative function as a step curve from 0 with its band, and a
// mark at each failure time.
Result<io::Chart> McfChart(const RepairableReport& report);

// The Crow-AMSAA plot: each system's cumulative failures against time on
// log-log axes, and the fitted lambda t^beta (the expected failures of one
// system) over the whole plot. Refused without a power-law fit, or when the
// times or counts fit on no axis.
Result<io::Chart> CrowAmsaaChart(const RepairableReport& report,
                         const std::vector<analysis::RepairableSystem>& systems);

}  // namespace fiab::companion
