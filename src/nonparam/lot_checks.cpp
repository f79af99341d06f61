#include "nonparam/lot_checks.h"

#include <string>
#include <utility>

namespace fiab {
namespace {

LotCheck Refused(std::string reason) { return {LotVerdict::kRefused, std::move(reason)}; }

std::string TotalUpTo(int interval, long total) {
  return " Totalul defectelor pana la intervalul " + std::to_string(interval) + " este " +
         std::to_string(total);
}

}  // namespace

LotCheck CheckFailureTimeLot(const TestLot& lot) {
  if (lot.FailureCount > 0 && lot.FailureCount > lot.ComponentCount) {
    return Refused(" Lotul are " + std::to_string(lot.FailureCount) +
                   " defecte si doar N=" + std::to_string(lot.ComponentCount) + " componente.");
  }
  return {};
}

LotCheck CheckGroupedLot(const TestLot& lot, const IntervalLayout& layout) {
  if (layout.count == 0) return {};
  if (lot.ComponentCount < 1) {
    return Refused(" Lotul are N=" + std::to_string(lot.ComponentCount) + " componente.");
  }
  for (int i = 1; i <= layout.count; ++i) {
    const long total = layout.cumulative_failures[i];
    if (total < 0) return Refused(TotalUpTo(i, total) + ", sub 0.");
    if (total > lot.ComponentCount) {
      return Refused(TotalUpTo(i, total) + ", peste N=" + std::to_string(lot.ComponentCount) + ".");
    }
  }
  return {};
}

}  // namespace fiab
