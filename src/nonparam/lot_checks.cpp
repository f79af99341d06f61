/*
 * Decides whether a grouped lot's rows can be computed; without intervals even N = 0 passes, as no
 * row divides by N.
 */
#include "nonparam/lot_checks.h"

namespace fiab {

Status CheckGroupedLot(const TestLot& lot, const IntervalLayout& layout) {
  if (layout.count > 0 && lot.ComponentCount == 0) {
    return Refusal{" Lotul are N=0 componente."};
  }
  return {};
}

}  // namespace fiab
