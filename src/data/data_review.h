#pragma once

#include "data/test_lot.h"

namespace fiab {

class TextConsole;

// The estimation the review's question asks for.
enum class Estimation { kParametric, kNonParametric };

// What the review's answer makes of a loaded lot: a lot of failure times
// becomes pointwise, parametric or not as answered; a lot of intervals is
// asked nothing and keeps its flags.
void ApplyReviewAnswer(TestLot& lot, Estimation estimation);

// Lists a loaded lot below what the load dialogue left; a lot of failure
// times first asks again for parametric or non-parametric estimation.
// Ends with a wait for any key, after which the computation starts.
void ReviewTestLot(TextConsole& console, TestLot& lot);

}  // namespace fiab
