/*
 * Runs the estimation that the lot's flags select, parametric before pointwise. Each branch writes
 * its text report first, because the report fills the fit or curve set in the store that the
 * charts then draw from.
 */
#include "shell/computation.h"

#include "charts/result_charts.h"
#include "nonparam/reports.h"
#include "platform/machine.h"
#include "shell/store.h"
#include "weibull/weibull_report.h"

namespace fiab {

void RunWeibullEstimation(Machine& machine, const TestLot& lot, WeibullFit& fit) {
  // A fit that is not accepted ends here with its report alone, so no chart is drawn from it.
  if (WeibullReport(machine.console, lot, fit) == CheckVerdict::kAccepted) {
    ShowWeibullChart(machine, fit, lot);
  }
}

void RunComputation(Machine& machine, Store& store) {
  const TestLot& lot = store.test_lot;
  if (lot.IsParametric) {
    RunWeibullEstimation(machine, lot, store.weibull_fit);
  } else if (lot.IsPointwise) {
    FailureTimeReport(machine.console, lot, store.curve_set);
    ShowFailureTimeCharts(machine, store.curve_set, lot);
  } else {
    GroupedReport(machine.console, lot, store.curve_set);
    ShowIntervalCharts(machine, store.curve_set);
  }
}

}  // namespace fiab
