#pragma once

#include "data/test_lot.h"

namespace fiab {

// The estimation a lot of failure times is computed by.
enum class Estimation { kParametric, kNonParametric };

// What the review's answer makes of a loaded lot: a lot of failure times
// becomes pointwise, parametric or not as answered; a lot of intervals is
// asked nothing and keeps its flags.
void ApplyReviewAnswer(TestLot& lot, Estimation estimation);

}  // namespace fiab
