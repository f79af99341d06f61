#include "nonparam/lot_checks.h"

#include <string>
#include <utility>

namespace fiab {
namespace {

LotCheck Refused(std::string reason) { return {LotVerdict::kRefused, std::move(reason)}; }

}  // namespace

LotCheck CheckFailureTimeLot(const TestLot& lot) {
  if (lot.FailureCount > 0 && lot.FailureCount > lot.ComponentCount) {
    return Refused(" Lotul are " + std::to_string(lot.FailureCount) +
                   " defecte si doar N=" + std::to_string(lot.ComponentCount) + " componente.");
  }
  return {};
}

LotCheck CheckGroupedLot(const TestLot& lot, const IntervalLayout& layout) {
  if (layout.count > 0 && lot.ComponentCount == 0) return Refused(" Lotul are N=0 componente.");
  return {};
}

}  // namespace fiab
