#include "nonparam/lot_checks.h"

#include <string>
#include <utility>

namespace fiab {
namespace {

LotCheck Refused(std::string reason) { return {LotVerdict::kRefused, std::move(reason)}; }

}  // namespace

LotCheck CheckGroupedLot(const TestLot& lot, const IntervalLayout& layout) {
  if (layout.count > 0 && lot.ComponentCount == 0) return Refused(" Lotul are N=0 componente.");
  return {};
}

}  // namespace fiab
