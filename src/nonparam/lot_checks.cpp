#include "nonparam/lot_checks.h"

#include <string>

namespace fiab {
CheckResult CheckFailureTimeLot(const TestLot& lot) {
  if (lot.FailureCount > 0 && lot.FailureCount > lot.ComponentCount) {
    return CheckResult::Refused(" Lotul are " + std::to_string(lot.FailureCount) +
                                " defecte si doar N=" + std::to_string(lot.ComponentCount) +
                                " componente.");
  }
  return {};
}

CheckResult CheckGroupedLot(const TestLot& lot, const IntervalLayout& layout) {
  if (layout.count > 0 && lot.ComponentCount == 0)
    return CheckResult::Refused(" Lotul are N=0 componente.");
  return {};
}

}  // namespace fiab
