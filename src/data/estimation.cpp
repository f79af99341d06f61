/*
 * Stores the review's answer in the lot's flags, for failure-time lots only.
 */
#include "data/estimation.h"

namespace fiab {

void ApplyReviewAnswer(TestLot& lot, Estimation estimation) {
  if (!HoldsFailureTimes(lot)) return;
  lot.IsPointwise = true;
  lot.IsParametric = estimation == Estimation::kParametric;
}

}  // namespace fiab
