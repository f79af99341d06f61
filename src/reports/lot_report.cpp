/*
 * Picks one of three report makers from the lot's flags; the parametric flag is tested first, so
 * it outranks the pointwise one.
 */
#include "reports/lot_report.h"

#include "nonparam/reports.h"
#include "weibull/weibull_report.h"

namespace fiab {

Report MakeLotReport(const TestLot& lot, CurveSet& curve_set, WeibullFit& fit) {
  if (lot.IsParametric) return MakeWeibullReport(lot, fit).report;
  if (lot.IsPointwise) return MakeFailureTimeReport(lot, curve_set);
  return MakeGroupedReport(lot, curve_set);
}

}  // namespace fiab
